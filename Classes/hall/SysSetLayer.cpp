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
#include "hall/AccountForms.h"
#include "hall/ChannelInterface.h"
#include "socket/Channel.h"
#include "socket/Connections.h"
#include "socket/ErrorLogin.h"

namespace {

constexpr engine::Vec2 kCloseOffset{376, 244};
constexpr engine::Vec2 kAccountButtonOffset{0, 130};
constexpr char kGuestPrefix[] = "Guest";
constexpr float kButtonSize = 19;
constexpr engine::Color kButtonColor{255, 214, 65};
constexpr engine::Vec2 kMusicLabel{-30, 122};
constexpr engine::Vec2 kSoundLabel{-30, -50};
constexpr float kBoxRight = 150;
constexpr float kLabelSize = 40;
constexpr engine::Color kLabelColor{253, 255, 76};

engine::MenuItem* closeButton(engine::MenuCallback callback) {
    engine::MenuItem* const close = engine::MenuItem::create("set_close.png", "set_close_2.png", std::move(callback));
    if (close) close->setPosition(VisibleRect::center() + kCloseOffset);
    return close;
}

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
    menu_->addChild(closeButton([this] { close(); }));
    driveByHand(menu_);
}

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

void SysSetLayer::createMyAccountLayer() {
    FreshHelp::showIcon(this, 0, "setting-close");
    DialogUtils::showPopArticle(this, langText("SET_REGISTER_SUCCESS"));
    myAccountButton_ = accountButton("SET_MY_ACCOUNT", [this] { showMyAccountLayer(); });
    if (registerButton_) registerButton_->removeFromParent();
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
        std::erase_if(logins, [](const DBUcc& login) { return login.sort == DBUcc::kMostRecent; });
        database->saveUcc(logins, currentServerId(), channel_id);
    } else if (channel_) {
        channel_->channelLogout();
    }
    logout_.send(HttpServer::Passport, "/passport/loginOut.do", {{"uid", user->uid}}, nullptr);
    ErrorLogin::jumpToLoginScene();
}

void SysSetLayer::showOptionsLayer() {
    addChild(SysSetting::create(), 10);
}

void SysSetLayer::close() {
    FreshHelp::checkComplete(this, "setting-close", nullptr, "", true);
    engine::notify("HallMenu::checkFreshShow");
    removeFromParent();
}

SysSetting::SysSetting() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool SysSetting::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) back->setPosition(centre);
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    menu_->addChild(closeButton([this] { close(); }));
    for (const auto& [key, offset, tag] :
         {std::tuple{"SET_MUSIC", kMusicLabel, kMusicTag}, std::tuple{"SET_SOUND", kSoundLabel, kSoundTag}}) {
        engine::Label* const label = addChild(engine::Label::create(langText(key), kLabelSize));
        label->setColor(kLabelColor);
        label->setOutline(2, engine::kBlack);
        label->setPosition(centre + offset);
        const int box = tag;
        engine::MenuItem* const check = menu_->addChild(
            engine::MenuItem::create("set_checkbox.png", "set_checkbox.png", [this, box] { checkSetting(box); }), 0,
            tag);
        if (!check) continue;
        check->setPosition({centre.x + kBoxRight, centre.y + offset.y});
        engine::Sprite* const tick = check->addChild(engine::Sprite::create("set_checked.png"), 1);
        if (tick) tick->setPosition({check->width() / 2, check->height() / 2});
        (tag == kMusicTag ? musicTick_ : soundTick_) = tick;
    }
    if (musicTick_) musicTick_->setVisible(musicIsOpen);
    if (soundTick_) soundTick_->setVisible(soundIsOpen);
    driveByHand(menu_);
    return true;
}

void SysSetting::checkSetting(int tag) {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    if (tag == kMusicTag) {
        if (musicIsOpen) {
            musicIsOpen = false;
            endBackGroundMusic();
        } else {
            musicIsOpen = true;
            startBackGroudMusic(Music::kLobby);
        }
        if (musicTick_) musicTick_->setVisible(musicIsOpen);
        database->saveBackgroundMusic(musicIsOpen ? 1 : 0);
    } else if (tag == kSoundTag) {
        soundIsOpen = !soundIsOpen;
        if (soundTick_) soundTick_->setVisible(soundIsOpen);
        database->saveSound(soundIsOpen ? 1 : 0);
    }
}

void SysSetting::close() {
    removeFromParent();
}
