#pragma once

#include <vector>

#include "common/ModalLayer.h"
#include "data/ClientRows.h"
#include "engine/ScrollView.h"
#include "hall/FormRequest.h"

class HttpPostJsonObject;

/// The logins saved on this device for the chosen area and channel; a touch logs in with one.
class AccountListView : public ModalLayer {
public:
    static constexpr engine::Size kViewSize{410, 520};
    static constexpr engine::Size kRowSize{410, 86};

    static AccountListView* create() { return engine::make<AccountListView>(); }
    AccountListView();

    /// Puts the touched login first and every other one a place further down.
    static void reorder(std::vector<DBUcc>& logins, std::size_t touched);

protected:
    bool init() override;

private:
    void fill(engine::Node& cell, int row);
    void tapped(int row);
    void login_back(const HttpPostJsonObject& reply);

    std::vector<DBUcc> logins_;
    engine::TableView* table_ = nullptr;
    FormRequest request_{*this};
};
