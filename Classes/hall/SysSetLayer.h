#pragma once

#include <memory>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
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

/// Music and sound effects on and off, kept in the settings table.
class SysSetting : public ModalLayer {
public:
    static constexpr int kMusicTag = 11;
    static constexpr int kSoundTag = 21;

    static SysSetting* create() { return engine::make<SysSetting>(); }
    SysSetting();

    void checkSetting(int tag);
    void close();

protected:
    bool init() override;

private:
    engine::Menu* menu_ = nullptr;
    engine::Sprite* musicTick_ = nullptr;
    engine::Sprite* soundTick_ = nullptr;
};
