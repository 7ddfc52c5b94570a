#pragma once

#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/FormRequest.h"
#include "socket/PendingRequest.h"

class AreaList;
class ChannelInterface;
class HttpPostJsonObject;
struct Area;

/// The title picture behind the update and login scenes, drawn for the window's width.
std::string loginBackdrop();

/// Between the update and the game: fetches the switches and the server areas, lets the player choose an area, and
/// logs in with the account saved for it or opens the registration of a new player.
class LoginScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static LoginScene* create() { return engine::make<LoginScene>(); }
    LoginScene();
    ~LoginScene() override;

    void setArea(int key);
    void showNewPlayerLayer();
    void loginAccount();
    /// The saved-accounts manager; no control offers it.
    void showAllAccountLayer();
    void setUserAccountCallBack();
    /// A channel login; nothing in this edition starts one.
    void login();

    bool onTouchBegan(const engine::Touch& touch) override;

    /// Takes the switches from a "/parms.json" reply; a failed one keeps those held.
    static void applySwitches(const HttpPostJsonObject& reply);

    /// Points the lobby at the built-in server of the pressed choice; no screen offers the choices.
    void changeServer(engine::MenuItem& item);
    engine::Menu* serverMenu() const { return serverMenu_.get(); }
    /// Another blink of the start button's words, from the button's own two looks; nothing schedules it.
    void VI_showLoginWords();
    engine::MenuItem* startButton() const { return startButton_; }

    engine::Node* loginLayer() const { return loginLayer_; }
    bool isAreaLayerOpen() const { return areaLayer_ != nullptr; }

protected:
    bool init() override;

private:
    void setLogin();
    void requestAreas();
    void getSpecialInfoBack(const HttpPostJsonObject& reply);
    void area_back(const HttpPostJsonObject& reply);
    void login_back(const HttpPostJsonObject& reply);
    void sdkLoginSuccess();
    void sdkLoginFailed();
    void sdkLoginBack(const HttpPostJsonObject& reply);
    void areasArrived();
    void loggedIn();
    void showError(int code);
    /// The wait for a channel login, which is no request of this scene.
    void showChannelBusy(bool shown);

    void initLoginLayer();
    void buildServerChoices();
    void dropLogo();
    void showAreaStrip();
    void setUserAccountSprite(const std::string& nickname);
    void logoutAccount();
    void pureVersionLogin();
    void startPlayButtonAnimation();
    void turnAperture();
    void swapWords();
    void sendImei();
    void initAreaLayer();
    void setAreaList();
    void closeAreaLayer();
    void confirmLastArea();

    std::unique_ptr<ChannelInterface> channel_;
    PendingRequest switches_;
    FormRequest request_{*this};
    PendingRequest deviceReport_;
    engine::Sprite* logo_ = nullptr;
    engine::Layer* loginLayer_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* startButton_ = nullptr;
    engine::MenuItem* accountLoginButton_ = nullptr;
    engine::MenuItem* logoutButton_ = nullptr;
    engine::Sprite* areaStrip_ = nullptr;
    engine::Sprite* accountPlate_ = nullptr;
    engine::Label* versionLabel_ = nullptr;
    engine::Node* areaLayer_ = nullptr;
    engine::Node* channelBusy_ = nullptr;
    // Built with the login layer but never put on the stage.
    engine::Ref<engine::Menu> serverMenu_;
    bool logoShown_ = false;
};
