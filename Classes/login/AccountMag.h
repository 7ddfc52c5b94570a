#pragma once

#include "common/ModalLayer.h"

/// The saved-accounts manager: the list, and a button to add an account.
class AccountMag : public ModalLayer {
public:
    static AccountMag* create() { return engine::make<AccountMag>(); }
    AccountMag();

    void addNewAccount();
    void close();

protected:
    bool init() override;
};
