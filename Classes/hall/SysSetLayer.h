#pragma once

#include <memory>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "socket/PendingRequest.h"

class ChannelInterface;

/// The settings panel of the lobby: the options page, and in the channels with accounts the account pages.
class SysSetLayer : public ModalLayer {
public:
    static SysSetLayer* create() { return engine::make<SysSetLayer>(); }
    SysSetLayer();
    ~SysSetLayer() override;

    void showReigsterLayer();
    void showMyAccountLayer();
    void showOptionsLayer();
    void close();
    /// After a guest has named the account: the register button gives way to the account button.
    void createMyAccountLayer();
    /// Leaves for the login scene and forgets the saved login; no control offers it.
    void loginout();

protected:
    bool init() override;

private:
    /// The backdrop and the buttons that this edition offers.
    void createMainLayer();
    engine::MenuItem* accountButton(const std::string& key, engine::MenuCallback callback);

    std::unique_ptr<ChannelInterface> channel_;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* registerButton_ = nullptr;
    engine::MenuItem* myAccountButton_ = nullptr;
    PendingRequest logout_;
};
