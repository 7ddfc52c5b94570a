/*
 * Shows the form for a new player and turns a valid entry into a registered, logged-in user.
 * Touches go to the buttons first, then to the nickname field, then to the sex pictures. The play
 * button checks the nickname locally and sends it with the sex, server, channel and device; a
 * successful reply creates the global user and jumps on, while a failed one leaves the form open
 * for another try.
 */
#include "login/NewPlayer.h"

#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/ChannelUserEntity.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Action.h"
#include "hall/ChannelInterface.h"
#include "login/LoginJumpDirector.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/Channel.h"

namespace {

constexpr engine::Color kChosen{255, 255, 255};
constexpr engine::Color kNotChosen{100, 100, 100};
constexpr engine::Vec2 kLogoOffset{6, 139};
constexpr engine::Vec2 kBoyOffset{251, -9};
constexpr engine::Vec2 kGirlOffset{-297, 9};
constexpr engine::Vec2 kNicknameOffset{7, -1};
constexpr engine::Vec2 kPlayOffset{7, -130};
constexpr engine::Vec2 kBackOffset{-426, 261};
constexpr float kFieldSize = 13;
constexpr int kNicknameLimit = 12;
// Bounds on the weight that checkNickname() measures, both included: 3 and 12 pass, 2 and 13 do
// not.
constexpr int kShortest = 3;
constexpr int kLongest = 12;
constexpr float kPlaySize = 21;
constexpr engine::Color kPlayColor{255, 214, 65};

}  // namespace

NewPlayer::NewPlayer() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool NewPlayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("new_player_sex_bg.jpg")))
        back->setPosition(centre);
    if (engine::Sprite* const logo = addChild(MutiLangUtil::getSpriteByLanguageType("new_player_logo"))) {
        logo->setPosition(centre + kLogoOffset);
    }
    boy_ = addChild(engine::Sprite::create("new_player_boy.png"));
    girl_ = addChild(engine::Sprite::create("new_player_girl.png"));
    if (boy_) boy_->setPosition(centre + kBoyOffset);
    if (girl_) girl_->setPosition(centre + kGirlOffset);
    // Comes after both pictures exist, so that their colours match the default choice, the girl.
    chooseSex(false);

    // Without this picture there is no field either; nickname_ stays null and createNewAccout()
    // returns at once.
    if (engine::Sprite* const box = addChild(engine::Sprite::create("new_player_nickname_input.png"))) {
        box->setPosition(centre + kNicknameOffset);
        nickname_ = box->addChild(TextFieldWrapper::textFieldWithPlaceHolder(
            langText("TEXT_INPUT_YOUR_NICKNAME").c_str(), FONT_A, kFieldSize, box->bounds()));
        nickname_->setLimitLength(kNicknameLimit);
        keyboard_.add(nickname_);
    }
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const play = menu_->addChild(MutiLangUtil::getControlButton(
            langText("NEWPLAYER_PLAY"), FONT_A, kPlaySize, kPlayColor, engine::kBlack, "button_1_196_110.png",
            "button_2_196_110.png", [this] { createNewAccout(); }))) {
        play->setPosition(centre + kPlayOffset);
    }
    if (engine::MenuItem* const back = menu_->addChild(
            engine::MenuItem::create("new_player_back_bt_1.png", "new_player_back_bt_2.png", [this] { close(); }))) {
        back->setPosition(centre + kBackOffset);
    }
    driveByHand(menu_);
    return true;
}

void NewPlayer::onExit() {
    // Closed while the field still belongs to a running layer, before the base class handles the
    // exit.
    keyboard_.closeAll();
    ModalLayer::onExit();
}

void NewPlayer::chooseSex(bool boy) {
    // Recorded even if a picture is missing, as the request reads this flag and not the colours.
    boyChosen_ = boy;
    if (boy_) boy_->setColor(boy ? kChosen : kNotChosen);
    if (girl_) girl_->setColor(boy ? kNotChosen : kChosen);
}

bool NewPlayer::onTouchBegan(const engine::Touch& touch) {
    if (ModalLayer::onTouchBegan(touch) && relay().isTracking()) return true;
    // Must be read before focusAt(), which closes the keyboard when the touch misses the field. A
    // touch that closes it does nothing more, so choosing a sex while typing takes two touches.
    const bool keyboardWasOpen = keyboard_.editing();
    if (keyboard_.focusAt(touch)) return true;
    // The field closed its keyboard as the touch missed it.
    keyboard_.rest();
    if (keyboardWasOpen) return true;
    if (boy_ && boy_->contains(touch.location)) {
        chooseSex(true);
    } else if (girl_ && girl_->contains(touch.location)) {
        chooseSex(false);
    }
    return true;
}

// The first failed check decides the code: length, then permitted characters, then listed words,
// then spaces. The middle two share one code.
int NewPlayer::checkNickname(const std::string& name) {
    const int weight = StringUtils::getUtf8CharLength(name, 2);
    if (weight < kShortest || weight > kLongest) return status::kNeedThreeCharacters;
    if (!StringUtils::checkTextChineseOrNumberOrLetter(name)) return status::kCheckNickname;
    if (StringUtils::haveSensitiveWord(name)) return status::kCheckNickname;
    if (name.find(' ') != std::string::npos) return status::kNicknameHasSpaces;
    return 0;
}

void NewPlayer::createNewAccout() {
    if (!nickname_) return;
    nickname_->closeIME();
    const std::string name = nickname_->getInputText();
    // An empty name is no error; the player is just led back to the field.
    if (name.empty()) {
        keyboard_.focus(nickname_);
        return;
    }
    if (const int code = checkNickname(name)) {
        DialogUtils::showErrorDialog(this, code);
        return;
    }
    request_.send(HttpServer::Passport, "/passport/reg.do",
                  {{"sex", boyChosen_ ? 1 : 0},
                   {"nickName", name},
                   {"regin", currentServerId()},
                   {"cid", channel_id},
                   {"cName", channel_id <= 0 ? std::string("0") : channelUser.cName},
                   {"deviceId", imei}},
                  [this](const HttpPostJsonObject& reply) { reg_back(reply); });
}

void NewPlayer::reg_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        DialogUtils::showErrorDialog(this, reply.get_msg());
        return;
    }
    // Marks the player as fresh, the opposite of what LoginScene::loggedIn() does for an existing
    // account.
    notFreshPlayer = false;
    user = std::make_unique<User>(json::getInt(reply.get_data(), "uid"));
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    // Comes before the jump, so that this account is remembered before the scene changes.
    LoginJumpDirector::rememberLogin();
    LoginJumpDirector::jumpScene();
}

void NewPlayer::close() {
    removeFromParent();
}
