/*
 * Runs the title screen from the first request for the server areas until a login jumps into the
 * game. init() asks for the switches and the areas side by side; once areas are known, setArea()
 * records the chosen key in areaRegin and in the local database, refreshes the login layer and
 * sets the server addresses. The start button then looks up the login saved for the current server
 * and channel: it either asks the passport server or opens the NewPlayer form. AreaMap, areaRegin,
 * channel_id and user live outside the scene, so a later visit starts from what they hold. Area
 * fetches and logins share request_, while the switches and the device report have requests of
 * their own.
 */
#include "login/LoginScene.h"

#include <algorithm>
#include <tuple>

#include "common/DialogUtils.h"
#include "common/Fonts.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/ChannelUserEntity.h"
#include "data/SQLite3DB.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Stage.h"
#include "hall/ChannelInterface.h"
#include "login/AccountMag.h"
#include "login/AreaList.h"
#include "login/LoginJumpDirector.h"
#include "login/NewPlayer.h"
#include "login/UserAccLogin.h"
#include "protocol/BuildSettings.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"

namespace {

// The limit is inclusive: a window exactly 960 wide still gets the narrow picture.
constexpr float kNarrowWidth = 960;
constexpr float kSwitchesLimit = 30;
// Every edition's start button stands here: lower, it would cover the area strip's middle.
constexpr float kStartDrop = 110;
constexpr float kAreaStripDrop = 285;
constexpr float kAreaNameSize = 32;
constexpr float kAreaNameLeft = 60;
constexpr float kAreaStatusRight = 90;
// The strip and the plate keep no pointers to their labels; later refreshes find them again by
// these tags, which must differ among the children of one parent.
constexpr int kAreaNameTag = 209;
constexpr int kAreaStatusTag = 210;
constexpr int kPlateNameTag = 109;
constexpr float kLogoGap = 13;
constexpr engine::Vec2 kStartCentre{154, 154};
constexpr int kApertureTag = 10;
// Both word blinks find their sprites by these tags, so startPlayButtonAnimation() and
// VI_showLoginWords() work on the same children of the start button.
constexpr int kWordTag = 20;
constexpr int kWordTag2 = 30;
constexpr engine::Vec2 kLookWordsAt{100, 100};
constexpr float kApertureStep = 9;
constexpr float kApertureInterval = 0.05f;
constexpr float kWordInterval = 0.25f;
constexpr int kVietnameseType = 7;
// Relative to the screen centre, as position and size: it spans x from -80 to 220 and y from 60 to
// 140, which takes in the last area's name and status at height 85. Moving those labels means
// moving this box too.
constexpr engine::Rect kLastAreaBox{{-80, 60}, {300, 80}};
constexpr engine::Vec2 kAreaFrameOffset{-3, -27};
constexpr engine::Vec2 kLastTitleOffset{49, 138};
constexpr engine::Vec2 kServerTitleOffset{49, 16};
// For the name and the status, setAreaList() uses the x values just to find their midpoint, (10 +
// 135) / 2 = 72.5.
constexpr engine::Vec2 kLastNameOffset{10, 85};
constexpr engine::Vec2 kLastStatusOffset{135, 85};
constexpr float kEntryGap = 10;
constexpr engine::Vec2 kListOffset{-260, -260};
constexpr engine::Vec2 kDecorOffset{125, 270};
constexpr engine::Color kTitleColor{255, 188, 29};
constexpr float kTitleSize = 40;
constexpr float kTitleOutline = 2.5f;
constexpr int kAreaVeilOpacity = 100;
constexpr char kDeviceReportedKey[] = "isSendedImei";
constexpr float kPlateMargin = 20;
constexpr float kAccountButtonInset = 5;
constexpr float kAccountButtonSize = 23;
constexpr float kVersionSize = 28;
constexpr int kFirstServerTag = 111;
constexpr int kSecondServerTag = 112;
constexpr float kServerButtonSize = 11;
constexpr float kServerButtonSide = 35;
constexpr float kServerButtonDrop = 147;

// Callers that refresh a label later pass an empty text here and fill it in once the label has
// been placed.
engine::Label* outlinedLabel(const std::string& text, float size, engine::Color color) {
    engine::Label* const label = engine::Label::create(text, size);
    label->setColor(color);
    label->setOutline(2, engine::kBlack);
    return label;
}

}  // namespace

std::string loginBackdrop() {
    return engine::stage().size().width <= kNarrowWidth ? "login_bg_960.jpg" : "login_bg.jpg";
}

engine::Scene* LoginScene::scene() {
    return engine::Scene::create(create());
}

// Constructor and destructor are defined here because the header merely declares ChannelInterface,
// and the unique_ptr needs the complete type to destroy it.
LoginScene::LoginScene() = default;
LoginScene::~LoginScene() = default;

bool LoginScene::init() {
    claimTouches(TouchPriority::kMenu);
    // The channel reports its result through these callbacks, so they are in place before login()
    // can call channelLogin().
    channel_ = std::make_unique<ChannelInterface>([this] { sdkLoginSuccess(); }, [this] { sdkLoginFailed(); });
    // Sent without holding up the areas: the scene goes on with the switches it has, and
    // getSpecialInfoBack() takes over the new ones whenever they come.
    switches_.send(HttpServer::Config, "/parms.json", {},
                   [this](const HttpPostJsonObject& reply) { getSpecialInfoBack(reply); }, {.timeout = kSwitchesLimit});
    setLogin();
    return true;
}

// With areas at hand the login layer is built at once; otherwise the screen shows just the
// backdrop and the hidden logo until area_back() leads to setArea(), which builds it.
void LoginScene::setLogin() {
    if (engine::Sprite* const picture = addChild(engine::Sprite::create(loginBackdrop()))) {
        picture->setPosition(VisibleRect::center());
    }
    logo_ = addChild(engine::Sprite::create("login_logo.png"), 1);
    if (logo_) {
        logo_->setVisible(false);
        // Parked half its height beyond the top edge, from where dropLogo() moves it into view.
        logo_->setPosition({VisibleRect::center().x, VisibleRect::top().y + logo_->height() / 2});
    }
    initMusic();
    startBackGroudMusic(Music::kLogin);
    if (!AreaMap.empty()) {
        initLoginLayer();
        // A later visit keeps the chosen area; its addresses are set already.
        if (areaRegin <= 0 || !AreaMap.contains(areaRegin)) areasArrived();
    } else {
        requestAreas();
    }
}

// Also serves as the retry: a touch calls it again while AreaMap is empty and nothing is pending.
void LoginScene::requestAreas() {
    request_.send(HttpServer::Config, "/server.json", {},
                  [this](const HttpPostJsonObject& reply) { area_back(reply); });
}

void LoginScene::getSpecialInfoBack(const HttpPostJsonObject& reply) {
    applySwitches(reply);
}

// Static and free of scene members, so it can be used without a login scene.
void LoginScene::applySwitches(const HttpPostJsonObject& reply) {
    // A failed request keeps what is held: the defaults, or the switches of an earlier visit.
    if (reply.get_msg() < 0 || !reply.get_root().isObject()) return;
    saveSwitches(reply.get_root());
    // Read after saveSwitches(), so the switch from this very reply decides. Channel 3 becomes 13
    // and other channels stay as they are; a second run changes nothing, as the channel is then no
    // longer 3. Lookups and requests made afterwards use the new number.
    if (switchValue(SwitchKey::kAlternateChannel) == 1 && channel_id == 3) channel_id = 13;
}

void LoginScene::area_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        showError(reply.get_msg());
        return;
    }
    // Entries are merged into AreaMap by key: a repeated key replaces the earlier area, and areas
    // held already but absent from the reply stay.
    for (const Json::Value& entry : json::getArray(reply.get_data(), "v")) {
        Area area;
        area.serverId = json::getInt(entry, "serverId");
        area.serverName = json::getString(entry, "serverName");
        area.status = json::getString(entry, "status");
        area.color = json::getString(entry, "color");
        area.addP = json::getString(entry, "addP");
        area.addH = json::getString(entry, "addH");
        area.addB = json::getString(entry, "addB");
        area.addC = json::getString(entry, "addC");
        // Names and states arrive with underscores in place of spaces: "East_1" is shown as "East
        // 1".
        std::ranges::replace(area.serverName, '_', ' ');
        std::ranges::replace(area.status, '_', ' ');
        // std::move is just a cast here; the contents leave the area in the assignment itself,
        // after key() has been read.
        AreaMap[area.key()] = std::move(area);
    }
    areasArrived();
}

// Picks the area to start with: the one saved last if the map still has it, else the map's last
// entry. With keys 1, 2 and 5 in ascending order and a saved 3, that is 5. The empty check must
// come first, since rbegin() of an empty map may not be dereferenced.
void LoginScene::areasArrived() {
    if (AreaMap.empty()) {
        DialogUtils::showPopArticle(this, langText("AREA_GET_ERROR"));
        return;
    }
    const int last = SQLite3DB::getSQLite3DB()->getLastAreaId();
    setArea(AreaMap.contains(last) ? last : AreaMap.rbegin()->second.key());
}

// The pointer doubles as the state, so repeated calls neither stack overlays nor remove one twice.
void LoginScene::showChannelBusy(bool shown) {
    if (shown && !channelBusy_) channelBusy_ = addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    if (!shown && channelBusy_) {
        channelBusy_->removeFromParent();
        channelBusy_ = nullptr;
    }
}

void LoginScene::showError(int code) {
    // Takes the overlay down before the message appears; without an overlay this does nothing, so
    // any failed reply can end here.
    showChannelBusy(false);
    DialogUtils::showPopArticle(this, code);
}

// Makes an area current, whether chosen by default or picked in the list. The key has to be stored
// first, because initLoginLayer() reads areaRegin for the strip. The device report goes last, as
// it is addressed to the passport server and the area's passport address is set just above it.
void LoginScene::setArea(int key) {
    areaRegin = key;
    SQLite3DB::getSQLite3DB()->saveLastAreaId(key);
    initLoginLayer();
    closeAreaLayer();
    if (const Area* const area = lookUp(AreaMap, key)) {
        setAreaAddresses({.hall = area->addH, .passport = area->addP, .battle = area->addB, .chat = area->addC});
    }
    sendImei();
}

// Reports the device until the stored flag is set. The flag is set when the callback runs, not
// when the request is sent, so until then each setArea() sends the report again.
void LoginScene::sendImei() {
    if (engine::settings::getBool(kDeviceReportedKey)) return;
    deviceReport_.send(HttpServer::Passport, "/passport/getBeforeLoginDevice.do",
                       {{"deviceId", imei}, {"cid", channel_id}}, [](const HttpPostJsonObject&) {
                           engine::log("[LoginScene::sendImeiBack]");
                           engine::settings::setBool(kDeviceReportedKey, true);
                       });
}

// Called on every change of area, so it has two halves: the block below builds the layer once, and
// what follows it refreshes the logo, the strip and the account corner on each call.
void LoginScene::initLoginLayer() {
    const engine::Vec2 centre = VisibleRect::center();
    if (!loginLayer_) {
        loginLayer_ = addChild(engine::Layer::create(), 2);
        menu_ = loginLayer_->addChild(engine::Menu::create());
        // With the menu at the origin, its buttons can be placed directly with the screen points
        // from VisibleRect.
        menu_->setPosition({0, 0});
        accountLoginButton_ = menu_->addChild(MutiLangUtil::getControlButton(
            langText("LOGIN_LOGIN"), FONT_A, kAccountButtonSize, engine::kWhite, engine::kBlack,
            "login_account_bt_1.png", "login_account_bt_2.png", [this] { loginAccount(); }));
        logoutButton_ = menu_->addChild(MutiLangUtil::getControlButton(
            langText("LOGIN_LOGOUT"), FONT_A, kAccountButtonSize, engine::kWhite, engine::kBlack,
            "login_account_bt_1.png", "login_account_bt_2.png", [this] { logoutAccount(); }));
        const engine::Vec2 corner = VisibleRect::rightTop();
        // Both buttons share the top right corner and start hidden; setUserAccountCallBack()
        // decides what appears there. Half the size plus 5 is taken off, so a 100 by 40 button has
        // its centre 55 left of and 25 below the corner. A button may be null, hence the check.
        for (engine::MenuItem* const button : {accountLoginButton_, logoutButton_}) {
            if (!button) continue;
            button->setVisible(false);
            button->setPosition(corner - engine::Vec2{button->width() / 2 + kAccountButtonInset,
                                                      button->height() / 2 + kAccountButtonInset});
        }
        startButton_ = menu_->addChild(
            engine::MenuItem::create("loginStart_1.png", "loginStart_2.png", [this] { pureVersionLogin(); }));
        // The animation adds children to the button and schedules steps that use it unchecked, so
        // it may start just when the button exists.
        if (startButton_) {
            startButton_->setPosition(centre - engine::Vec2{0, kStartDrop});
            startPlayButtonAnimation();
        }
        buildServerChoices();
        areaStrip_ = loginLayer_->addChild(engine::Sprite::create("area_s_bg.png"));
        if (areaStrip_) areaStrip_->setPosition(centre - engine::Vec2{0, kAreaStripDrop});
    }
    dropLogo();
    // Zero or less means that no area has been chosen yet, and the strip stays empty.
    if (areaRegin > 0) showAreaStrip();
    // Channels from 2 up show neither version nor account plate. Channel 0 goes on to both,
    // channel 1 to the account alone.
    if (channel_id > 1) return;
    if (channel_id == 0 && !versionLabel_) {
        versionLabel_ = loginLayer_->addChild(
            engine::Label::create(SQLite3DB::getSQLite3DB()->selectDBVersion().name, kVersionSize));
        versionLabel_->setColor(engine::kBlack);
        // Anchored at its top left corner, so the text starts 20 in from the left and top edges
        // whatever its length.
        versionLabel_->setAnchor({0, 1});
        versionLabel_->setPosition(VisibleRect::leftTop() + engine::Vec2{kPlateMargin, -kPlateMargin});
    }
    setUserAccountCallBack();
}

// Runs once, with the first build of the login layer. serverMenu_ is what keeps the menu alive,
// since it gets no parent.
void LoginScene::buildServerChoices() {
    const engine::Vec2 centre = VisibleRect::center();
    serverMenu_ = engine::Menu::create();
    serverMenu_->setPosition({0, 0});
    for (const auto& [key, tag, side] : {std::tuple{"T_CHINA", kFirstServerTag, -kServerButtonSide},
                                         std::tuple{"T_USA", kSecondServerTag, kServerButtonSide}}) {
        engine::MenuItem* const button = serverMenu_->addChild(
            MutiLangUtil::getControlButton(langText(key), FONT_A, kServerButtonSize, engine::kWhite, engine::kBlack,
                                           "bt_sel2.png", "bt_sel.png",
                                           [this](engine::MenuItem& item) { changeServer(item); }),
            0, tag);
        // With the centre at (640, 360), the buttons stand at (605, 213) and (675, 213).
        if (button) button->setPosition(centre + engine::Vec2{side, -kServerButtonDrop});
    }
}

void LoginScene::changeServer(engine::MenuItem& item) {
    const bool first = item.tag() == kFirstServerTag;
    IP_HALL = first ? build_settings::kFirstLobbyAddress : build_settings::kSecondLobbyAddress;
    // Works like a pair of radio buttons: the pressed item is marked as selected and the other one
    // is cleared.
    for (const int tag : {kFirstServerTag, kSecondServerTag}) {
        if (auto* const button = serverMenu_->childByTag<engine::MenuItem>(tag)) button->setSelected(&item == button);
    }
}

// Plays once per scene; without the flag each refresh of the login layer would drop the logo
// again.
void LoginScene::dropLogo() {
    if (!logo_ || logoShown_) return;
    logoShown_ = true;
    logo_->setVisible(true);
    // At rest the logo's lower edge is 13 above the screen centre, whatever the height of the
    // picture.
    const engine::Vec2 rest{VisibleRect::center().x, VisibleRect::center().y + logo_->height() / 2 + kLogoGap};
    using namespace engine::act;
    // The bounces are relative and cancel out (100 - 100 + 50 - 50 = 0), so the logo ends exactly
    // at its resting place after 0.67 seconds. A changed step needs its counterpart changed too.
    logo_->runAction(sequence(moveTo(0.2f, rest), moveBy(0.15f, {0, 100}), moveBy(0.12f, {0, -100}),
                              moveBy(0.1f, {0, 50}), moveBy(0.1f, {0, -50})));
}

// Creates the labels on the first call and later changes just their text and colour, so switching
// areas leaves no old labels behind. Does nothing for an area missing from the map or when the
// strip has no picture.
void LoginScene::showAreaStrip() {
    const Area* const area = lookUp(AreaMap, areaRegin);
    if (!area || !areaStrip_) return;
    const engine::Vec2 middle{areaStrip_->width() / 2, areaStrip_->height() / 2};
    auto* name = areaStrip_->childByTag<engine::Label>(kAreaNameTag);
    if (!name) {
        name = areaStrip_->addChild(outlinedLabel({}, kAreaNameSize, engine::kWhite), 0, kAreaNameTag);
        name->setPosition(middle - engine::Vec2{kAreaNameLeft, 0});
    }
    name->setText(area->serverName);
    auto* status = areaStrip_->childByTag<engine::Label>(kAreaStatusTag);
    if (!status) {
        status = areaStrip_->addChild(outlinedLabel({}, kAreaNameSize, engine::kWhite), 0, kAreaStatusTag);
        status->setPosition(middle + engine::Vec2{kAreaStatusRight, 0});
    }
    status->setText(area->status);
    // Set on each call, as the colour belongs to the area's state; the white given at creation is
    // a mere start value.
    status->setColor(AreaList::colorOf(area->color));
}

// Fills the account corner from the database: the nickname plate if a login is saved for this
// server and channel, else the login button. It is run again after each change of area, a logout
// and the callback of UserAccLogin.
void LoginScene::setUserAccountCallBack() {
    const std::optional<DBUcc> saved = SQLite3DB::getSQLite3DB()->getUccFirst(currentServerId(), channel_id);
    if (saved) {
        setUserAccountSprite(saved->nick_name);
    } else {
        if (accountPlate_) accountPlate_->setVisible(false);
        if (accountLoginButton_) accountLoginButton_->setVisible(true);
    }
}

void LoginScene::setUserAccountSprite(const std::string& nickname) {
    // The buttons occupy the same corner as the plate, so they must go before it is shown.
    if (accountLoginButton_) accountLoginButton_->setVisible(false);
    if (logoutButton_) logoutButton_->setVisible(false);
    if (!accountPlate_) {
        accountPlate_ = loginLayer_->addChild(engine::Sprite::create("login_account_bg.png"));
        if (!accountPlate_) return;
        accountPlate_->setPosition(VisibleRect::rightTop() - engine::Vec2{accountPlate_->width() / 2 + kPlateMargin,
                                                                          accountPlate_->height() / 2 + kPlateMargin});
        engine::Label* const name =
            accountPlate_->addChild(outlinedLabel({}, kAreaNameSize, engine::kWhite), 0, kPlateNameTag);
        name->setPosition({accountPlate_->width() / 2, accountPlate_->height() / 2});
    }
    accountPlate_->setVisible(true);
    if (auto* const name = accountPlate_->childByTag<engine::Label>(kPlateNameTag)) name->setText(nickname);
}

// Drops the login marked as most recent and hands the remaining ones back to be saved. Of three
// logins with one so marked, two are left, and the corner is then filled anew from what the
// database returns first.
void LoginScene::logoutAccount() {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    std::vector<DBUcc> logins = database->getUccList(currentServerId(), channel_id);
    std::erase_if(logins, [](const DBUcc& login) { return login.sort == DBUcc::kMostRecent; });
    database->saveUcc(logins, currentServerId(), channel_id);
    setUserAccountCallBack();
}

// Expects startButton_ to exist; the caller has checked it. The aperture goes behind the button at
// order -1, the words in front at 1.
void LoginScene::startPlayButtonAnimation() {
    if (channel_id != 0 && channelUser.languageOf(channel_id) == kVietnameseType) {
        // Still the button must say what it does; only nothing moves.
        if (engine::Sprite* const word =
                startButton_->addChild(MutiLangUtil::getSpriteByLanguageType("loginStartWord_1"), 1, kWordTag)) {
            word->setPosition(kStartCentre);
        }
        return;
    }
    if (engine::Sprite* const aperture =
            startButton_->addChild(engine::Sprite::create("loginStartAperture.png"), -1, kApertureTag)) {
        aperture->setPosition(kStartCentre);
    }
    engine::Sprite* const word =
        startButton_->addChild(MutiLangUtil::getSpriteByLanguageType("loginStartWord_1"), 1, kWordTag);
    engine::Sprite* const word2 =
        startButton_->addChild(MutiLangUtil::getSpriteByLanguageType("loginStartWord_2"), 1, kWordTag2);
    if (word) word->setPosition(kStartCentre);
    if (word2) {
        word2->setPosition(kStartCentre);
        // Starts hidden so that exactly one word shows; swapWords() keeps that alternation going.
        word2->setVisible(false);
    }
    // The steps look up their sprites by tag each time, so a missing picture makes them do
    // nothing.
    schedule(&LoginScene::turnAperture, kApertureInterval);
    schedule(&LoginScene::swapWords, kWordInterval);
}

void LoginScene::turnAperture() {
    if (engine::Node* const aperture = startButton_->childByTag<engine::Node>(kApertureTag)) {
        // 9 every 0.05 seconds is 180 a second, so 360 is reached after two seconds. The rotation
        // is added up without being wrapped.
        aperture->setRotation(aperture->rotation() + kApertureStep);
    }
}

void LoginScene::swapWords() {
    engine::Node* const word = startButton_->childByTag<engine::Node>(kWordTag);
    engine::Node* const word2 = startButton_->childByTag<engine::Node>(kWordTag2);
    if (!word || !word2) return;
    word->setVisible(!word->isVisible());
    // Takes the opposite of the first word's new state, not of its own, so the two cannot drift
    // into both showing or both hiding. Each word stays for 0.25 seconds.
    word2->setVisible(!word->isVisible());
}

void LoginScene::VI_showLoginWords() {
    if (!startButton_) return;
    // Here the second tag is the word shown first, the reverse of startPlayButtonAnimation(). If
    // both tagged words are already on the button, nothing is built and the call swaps them at
    // once.
    engine::Node* shown = startButton_->childByTag<engine::Node>(kWordTag2);
    engine::Node* hidden = startButton_->childByTag<engine::Node>(kWordTag);
    // The first call only puts the two up; every later one swaps them, as the other word blink does.
    bool built = false;
    // Looks up first and creates just what is missing; the assignment inside the condition also
    // covers a picture that could not be added.
    if (!shown && (shown = startButton_->addChild(engine::Sprite::create("loginStart_1.png"), 1, kWordTag2))) {
        shown->setPosition(kLookWordsAt);
        built = true;
    }
    if (!hidden && (hidden = startButton_->addChild(engine::Sprite::create("loginStart_2.png"), 1, kWordTag))) {
        hidden->setPosition(kLookWordsAt);
        hidden->setVisible(false);
        built = true;
    }
    if (built || !shown || !hidden) return;
    shown->setVisible(!shown->isVisible());
    hidden->setVisible(!shown->isVisible());
}

// The start button's action. It uses the same lookup as the account corner, so where a plate is
// shown, its login is the one sent.
void LoginScene::pureVersionLogin() {
    startMusic(Sound::kClick, false);
    const std::optional<DBUcc> saved = SQLite3DB::getSQLite3DB()->getUccFirst(currentServerId(), channel_id);
    if (!saved) {
        showNewPlayerLayer();
        return;
    }
    // Set before sending because login_back() works on user without creating it. After a failed
    // login it therefore still holds these values.
    user = std::make_unique<User>(saved->uid);
    user->sk = saved->sk;
    request_.send(HttpServer::Passport, "/passport/logink.do",
                  {{"uid", saved->uid}, {"sk", saved->sk}, {"regin", areaRegin}},
                  [this](const HttpPostJsonObject& reply) { login_back(reply); });
}

void LoginScene::login_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        // A rejected saved login stays saved: the player may try again.
        showError(reply.get_msg());
        return;
    }
    // The user data from the reply is taken over before rememberLogin() runs. sdkLoginBack() ends
    // the same way but does not call rememberLogin().
    saveReduceUserInfo(reply.get_data());
    user->setLoginTime();
    LoginJumpDirector::rememberLogin();
    loggedIn();
}

// Shared end of the saved login and the channel login. An account that can log in is not new, so a
// fresh-player record still at 0 is finished here; a registration sets notFreshPlayer to false
// instead. The jump comes last because it leaves this scene.
void LoginScene::loggedIn() {
    notFreshPlayer = true;
    if (FreshHelp::getUserFreshInfo(user->uid) == 0) FreshHelp::finishUserFresh(user->uid);
    showChannelBusy(false);
    LoginJumpDirector::jumpScene();
}

void LoginScene::showNewPlayerLayer() {
    // The tag allows one form at a time, so pressing start repeatedly does not stack them.
    if (loginLayer_ && !loginLayer_->childByTag<NewPlayer>(NewPlayer::kTag)) {
        loginLayer_->addChild(NewPlayer::create(), 10, NewPlayer::kTag);
    }
}

void LoginScene::loginAccount() {
    // The callback refreshes the account corner, so a login added in that layer shows up without
    // rebuilding this one.
    if (loginLayer_) loginLayer_->addChild(UserAccLogin::create([this] { setUserAccountCallBack(); }), 10);
}

void LoginScene::showAllAccountLayer() {
    startMusic(Sound::kClick, false);
    if (loginLayer_) loginLayer_->addChild(AccountMag::create(), 10);
}

void LoginScene::login() {
    startMusic(Sound::kClick, false);
    // The overlay goes up before the call: if the channel answered at once, the callback would
    // find nothing to remove and the overlay would stay.
    showChannelBusy(true);
    channel_->channelLogin();
}

void LoginScene::sdkLoginSuccess() {
    showChannelBusy(false);
    request_.send(HttpServer::Passport, "/passport/loginChannel.do",
                  {{"cid", channel_id},
                   {"cName", channelUser.cName},
                   {"cSk", channelUser.cSk},
                   {"regin", currentServerId()},
                   {"groupId", group_id}},
                  [this](const HttpPostJsonObject& reply) { sdkLoginBack(reply); });
}

void LoginScene::sdkLoginBack(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        showError(reply.get_msg());
        return;
    }
    // A reply without a uid counts as -1, which means that the channel user has no player yet and
    // has to register one.
    const int uid = json::getInt(reply.get_data(), "uid", -1);
    if (uid == -1) {
        showNewPlayerLayer();
        return;
    }
    user = std::make_unique<User>(uid);
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    loggedIn();
}

void LoginScene::sdkLoginFailed() {
    DialogUtils::showPopArticle(this, langText("SDK_LOGIN_ERROR"));
    showChannelBusy(false);
}

// The order of the cases matters: an open area layer takes the touch even over the strip, and
// there just the last area's box reacts. Otherwise the strip opens the layer, and with no areas
// loaded a touch anywhere else retries the fetch, unless request_ is still busy.
bool LoginScene::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 centre = VisibleRect::center();
    if (areaLayer_) {
        engine::Rect box = kLastAreaBox;
        // With the centre at (640, 360), the box covers x from 560 to 860 and y from 420 to 500.
        box.x += centre.x;
        box.y += centre.y;
        if (box.contains(touch.location)) confirmLastArea();
    } else if (loginLayer_ && areaStrip_ && areaStrip_->contains(touch.location)) {
        initAreaLayer();
    } else if (AreaMap.empty() && !request_.pending()) {
        requestAreas();
    }
    return true;
}

// Keeps the area that setAreaList() loaded into areaRegin. It came from the database, so it is not
// saved again.
void LoginScene::confirmLastArea() {
    const Area* const area = lookUp(AreaMap, areaRegin);
    if (!area) return;
    setAreaAddresses({.hall = area->addH, .passport = area->addP, .battle = area->addB});
    closeAreaLayer();
    initLoginLayer();
}

void LoginScene::initAreaLayer() {
    if (areaLayer_) return;
    const engine::Vec2 centre = VisibleRect::center();
    // Order 5 puts the veil above the login layer at 2. From here on the pointer itself tells
    // onTouchBegan() that the layer is open.
    areaLayer_ = addChild(engine::ColorLayer::create(engine::kBlack, kAreaVeilOpacity), 5);
    engine::Sprite* const frame = areaLayer_->addChild(engine::Sprite::create("area_bg.png"));
    if (frame) {
        frame->setPosition(centre + kAreaFrameOffset);
        if (engine::Sprite* const decor = frame->addChild(engine::Sprite::create("luck_bg1.png"))) {
            decor->setPosition(kDecorOffset);
        }
    }
    for (const auto& [key, offset] :
         {std::pair{"AREA_LAST_LOGIN", kLastTitleOffset}, std::pair{"AREA_SERVER", kServerTitleOffset}}) {
        engine::Label* const title = areaLayer_->addChild(engine::Label::create(langText(key), kTitleSize));
        title->setColor(kTitleColor);
        title->setOutline(kTitleOutline, engine::kBlack);
        title->setPosition(centre + offset);
    }
    if (!AreaMap.empty()) {
        setAreaList();
    } else {
        requestAreas();
    }
}

void LoginScene::setAreaList() {
    // Goes back to the saved area, so that the entry shown, areaRegin and a later
    // confirmLastArea() agree. If that area is unknown, the entry is left out and the list stands
    // alone.
    areaRegin = SQLite3DB::getSQLite3DB()->getLastAreaId();
    const engine::Vec2 centre = VisibleRect::center();
    if (const Area* const area = areaRegin > 0 ? lookUp(AreaMap, areaRegin) : nullptr) {
        setAreaAddresses({.hall = area->addH, .passport = area->addP, .battle = area->addB});
        // Name and status meet between their two places, so that long ones do not run into each other.
        const float middle = (kLastNameOffset.x + kLastStatusOffset.x) / 2;
        engine::Label* const name =
            areaLayer_->addChild(outlinedLabel(area->serverName, kAreaNameSize, engine::kWhite));
        // The name ends at 72.5 - 10 = 62.5 and the status starts at 82.5 from the centre: a gap
        // of 20 remains, and longer texts grow outwards.
        name->setAnchor({1, 0.5f});
        name->setPosition(centre + engine::Vec2{middle - kEntryGap, kLastNameOffset.y});
        engine::Label* const status =
            areaLayer_->addChild(outlinedLabel(area->status, kAreaNameSize, AreaList::colorOf(area->color)));
        status->setAnchor({0, 0.5f});
        status->setPosition(centre + engine::Vec2{middle + kEntryGap, kLastStatusOffset.y});
    }
    // A pick runs setArea(), which saves the key and closes this layer.
    AreaList* const list = areaLayer_->addChild(AreaList::create([this](int key) { setArea(key); }));
    list->initData(AreaMap);
    list->setPosition(centre + kListOffset);
}

// Clearing the pointer matters as much as removing the layer, as a set pointer means open. Without
// an open layer this does nothing, so setArea() can call it each time.
void LoginScene::closeAreaLayer() {
    if (areaLayer_) areaLayer_->removeFromParent();
    areaLayer_ = nullptr;
}
