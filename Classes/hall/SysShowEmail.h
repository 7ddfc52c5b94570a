/*
 * An account form page that shows an address and leads on to changing it.
 */
#pragma once

#include "hall/AccountForm.h"

/// The bound e-mail address.
class SysShowEmail : public AccountForm {
public:
    static SysShowEmail* create() { return engine::make<SysShowEmail>(); }
    SysShowEmail();
    void showModifyEmailButton();

protected:
    bool init() override;
};
