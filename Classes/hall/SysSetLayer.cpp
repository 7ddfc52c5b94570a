/*
 * The settings panel leads to registration or the account page, to the options and, through
 * loginout, back to the login scene. The channel id decides which account button exists and how a
 * logout is carried out. Guide hints follow the player along: one for registering, cleared when
 * that form opens, and one for closing the panel, set after a successful registration and cleared
 * in close.
 */
#include "hall/SysSetLayer.h"

#include "chat/ChatInfo.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Owner.h"
#include "hall/ChannelInterface.h"
#include "hall/MyAccountLayer.h"
#include "hall/SysRegisteLayer.h"
#include "hall/SysSetting.h"
#include "socket/Channel.h"
#include "socket/Connections.h"
#include "socket/ErrorLogin.h"

namespace {

constexpr engine::Vec2 kAccountButtonOffset{0, 130};
constexpr char kGuestPrefix[] = "Guest";
constexpr float kButtonSize = 19;
constexpr engine::Color kButtonColor{255, 214, 65};

}  // namespace

SysSetLayer::SysSetLayer() : ModalLayer({.priority = TouchPriority::kForm}) {}
SysSetLayer::~SysSetLayer() = default;

bool SysSetLayer::init() {
    createMainLayer();
    if (channel_id != 0) channel_ = std::make_unique<ChannelInterface>();
    FreshHelp::showIcon(this, 0, "setting-register");
    return true;
}

void SysSetLayer::createMainLayer() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) back->setPosition(centre);
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    // Channels from 2 up get neither account button. Below that the name's prefix chooses:
    // "Guest12" gets the register button, "Anna" the account one. The comparison is
    // case-sensitive.
    if (channel_id < 2) {
        if (user->userAccount.uName.starts_with(kGuestPrefix)) {
            registerButton_ = accountButton("SET_REGISTER", [this] { showReigsterLayer(); });
        } else {
            myAccountButton_ = accountButton("SET_MY_ACCOUNT", [this] { showMyAccountLayer(); });
        }
    }
    if (engine::MenuItem* const options = menu_->addChild(MutiLangUtil::getControlButton(
            langText("SET_OPTIONS"), FONT_A, kButtonSize, kButtonColor, engine::kBlack, "button_1_276_86.png",
            "button_2_276_86.png", [this] { showOptionsLayer(); }))) {
        options->setPosition(centre);
    }
    menu_->addChild(settingsCloseButton([this] { close(); }));
    driveByHand(menu_);
}

// Both account buttons are placed at the same spot, 130 above the centre, so only one should stay
// in the menu.
engine::MenuItem* SysSetLayer::accountButton(const std::string& key, engine::MenuCallback callback) {
    engine::MenuItem* const button = menu_->addChild(
        MutiLangUtil::getControlButton(langText(key), FONT_A, kButtonSize, kButtonColor, engine::kBlack,
                                       "button_1_276_86.png", "button_2_276_86.png", std::move(callback)));
    if (button) button->setPosition(VisibleRect::center() + kAccountButtonOffset);
    return button;
}

void SysSetLayer::showReigsterLayer() {
    FreshHelp::checkComplete(this, "setting-register", nullptr, "", false);
    addChild(SysRegisteLayer::create(), 10);
}

void SysSetLayer::showMyAccountLayer() {
    addChild(MyAccountLayer::create(), 10);
}

// Called by the registration form once the account has its name. It opens no page: it adds the
// button that leads there.
void SysSetLayer::createMyAccountLayer() {
    FreshHelp::showIcon(this, 0, "setting-close");
    DialogUtils::showPopArticle(this, langText("SET_REGISTER_SUCCESS"));
    myAccountButton_ = accountButton("SET_MY_ACCOUNT", [this] { showMyAccountLayer(); });
    if (registerButton_) registerButton_->removeFromParent();
    // Cleared because the button has left the menu, and a second call would otherwise use the old
    // pointer.
    registerButton_ = nullptr;
}

void SysSetLayer::loginout() {
    chatNetter.stop();
    // The lines belong to the player who leaves.
    clearChatLists();
    endBackGroundMusic();
    if (channel_id < 2) {
        SQLite3DB* const database = SQLite3DB::getSQLite3DB();
        std::vector<DBUcc> logins = database->getUccList(currentServerId(), channel_id);
        // The entry marked most recent is dropped from the login list, while the other logins of
        // this server and channel are kept and saved again.
        std::erase_if(logins, [](const DBUcc& login) { return login.sort == DBUcc::kMostRecent; });
        // Channels 0 and 1 keep their logins in the local database; the others log out through the
        // channel object, which init creates for any nonzero id.
        database->saveUcc(logins, currentServerId(), channel_id);
    } else if (channel_) {
        channel_->channelLogout();
    }
    // No reply handler is given, and the login scene opens without looking at the result.
    logout_.send(HttpServer::Passport, "/passport/loginOut.do", {{"uid", user->uid}}, nullptr);
    ErrorLogin::jumpToLoginScene();
}

void SysSetLayer::showOptionsLayer() {
    addChild(SysSetting::create(), 10);
}

void SysSetLayer::close() {
    FreshHelp::checkComplete(this, "setting-close", nullptr, "", true);
    // The lobby is reached by this string, so it must match the registered name exactly.
    engine::notify("HallMenu::checkFreshShow");
    // Comes last, since leaving the parent may destroy this layer.
    removeFromParent();
}
