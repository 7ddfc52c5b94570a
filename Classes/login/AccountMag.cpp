#include "login/AccountMag.h"

#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "login/LoginJumpDirector.h"
#include "protocol/ErrorCodes.h"
#include "socket/Channel.h"

namespace {

constexpr int kManagerPriority = -129;
constexpr engine::Vec2 kBackOffset{-400, 240};
constexpr engine::Vec2 kAddOffset{400, 240};
constexpr engine::Vec2 kListOffset{-205, -260};
constexpr float kNameSize = 52;
constexpr float kShortSize = 26;
constexpr float kShortWidth = 200;
constexpr engine::Color kNameColor{255, 214, 70};
constexpr int kVeilOpacity = 60;
constexpr engine::Color kLabelColor{253, 255, 76};
constexpr float kLabelSize = 20;
constexpr engine::Vec2 kAccountLabel{0, 120};
constexpr engine::Vec2 kPasswordLabel{0, -10};
constexpr engine::Vec2 kAccountInput{0, 60};
constexpr engine::Vec2 kPasswordInput{0, -70};
constexpr int kFieldLimit = 12;
constexpr float kFieldSize = 16;
constexpr float kOkSize = 16;
constexpr engine::Color kOkColor{255, 214, 65};
constexpr engine::Vec2 kOkOffset{0, -160};
constexpr engine::Vec2 kCloseOffset{324, 163};
/// Past every step of the guide.
constexpr int kGuideDoneStep = 50;

}  // namespace

bool AccountListView::init() {
    setSize(kViewSize);
    claimTouches(TouchPriority::kForm);
    logins_ = SQLite3DB::getSQLite3DB()->getUccList(currentServerId(), channel_id);
    table_ =
        addChild(engine::TableView::create(kViewSize, {.cellSize = kRowSize,
                                                       .count = [this] { return static_cast<int>(logins_.size()); },
                                                       .fill = [this](engine::Node& cell, int row) { fill(cell, row); },
                                                       .tapped = [this](engine::Node&, int row) { tapped(row); }}));
    table_->setTouchPriority(std::nullopt);
    return true;
}

void AccountListView::fill(engine::Node& cell, int row) {
    const DBUcc& login = logins_.at(static_cast<std::size_t>(row));
    engine::Label* const name = cell.addChild(
        engine::Label::create(StringUtils::getShortestString(login.nick_name, kShortSize, kShortWidth), kNameSize), 0,
        login.uid);
    name->setColor(kNameColor);
    name->setOutline(2, engine::kBlack);
    name->setPosition({kRowSize.width / 2, kRowSize.height / 2});
}

void AccountListView::reorder(std::vector<DBUcc>& logins, std::size_t touched) {
    for (std::size_t index = 0; index < logins.size(); ++index) {
        logins[index].sort = index == touched ? DBUcc::kMostRecent : logins[index].sort + 1;
    }
}

void AccountListView::tapped(int row) {
    const std::size_t touched = static_cast<std::size_t>(row);
    if (touched >= logins_.size()) return;
    reorder(logins_, touched);
    const DBUcc login = logins_[touched];
    if (login.sk.empty()) return;
    SQLite3DB::getSQLite3DB()->saveUcc(logins_, currentServerId(), channel_id);
    user = std::make_unique<User>(login.uid);
    user->sk = login.sk;
    request_.send(HttpServer::Passport, "/passport/logink.do", {{"uid", login.uid}, {"sk", login.sk}},
                  [this](const HttpPostJsonObject& reply) { login_back(reply); });
}

void AccountListView::login_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        DialogUtils::showPopArticle(this, reply.get_msg());
        return;
    }
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    LoginJumpDirector::jumpScene();
}

bool AccountListView::onTouchBegan(const engine::Touch& touch) {
    return table_ && isShown() && table_->onTouchBegan(touch);
}

void AccountListView::onTouchMoved(const engine::Touch& touch) {
    if (table_) table_->onTouchMoved(touch);
}

void AccountListView::onTouchEnded(const engine::Touch& touch) {
    engine::Ref<AccountListView> keep(this);
    if (table_) table_->onTouchEnded(touch);
}

void AccountListView::onTouchCancelled(const engine::Touch& touch) {
    if (table_) table_->onTouchCancelled(touch);
}

bool AccountLogin::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kVeilOpacity));
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("dialog.png"))) panel->setPosition(centre);
    MutiLangUtil::addControlLabel("SET_ACCOUNTING", FONT_A, kLabelSize, kLabelColor, engine::kBlack, this,
                                  centre + kAccountLabel);
    MutiLangUtil::addControlLabel("SET_PASSWORDS", FONT_A, kLabelSize, kLabelColor, engine::kBlack, this,
                                  centre + kPasswordLabel);
    auto field = [&](engine::Vec2 offset, const char* placeholder, bool hidden) -> TextFieldWrapper* {
        engine::Sprite* const box = addChild(engine::Sprite::create("login_new_acc_input.png"));
        if (!box) return nullptr;
        box->setPosition(centre + offset);
        TextFieldWrapper* const input = box->addChild(TextFieldWrapper::textFieldWithPlaceHolder(
            langText(placeholder).c_str(), FONT_A, kFieldSize, box->bounds()));
        input->setLimitLength(kFieldLimit);
        input->setIsPasswordInput(hidden);
        return input;
    };
    setFields(field(kAccountInput, "TEXT_INPUT_YOUR_ACCOUNT", false),
              field(kPasswordInput, "TEXT_INPUT_YOUR_PASSWORDS", true));
    engine::Menu* const buttons = addMenu();
    if (engine::MenuItem* const ok = buttons->addChild(
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, kOkSize, kOkColor, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { submitData(); }))) {
        ok->setPosition(centre + kOkOffset);
    }
    if (engine::MenuItem* const close =
            buttons->addChild(engine::MenuItem::create("close_11.png", "close_21.png", [this] { this->close(); }))) {
        close->setPosition(centre + kCloseOffset);
    }
    return true;
}

void AccountLogin::markGuideDone(int uid) {
    engine::settings::setInt("FreshStep_" + std::to_string(uid), kGuideDoneStep);
}

AccountMag::AccountMag() : ModalLayer({.priority = kManagerPriority}) {}

bool AccountMag::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) back->setPosition(centre);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("login_acc_bg.png"))) frame->setPosition(centre);
    engine::Menu* const menu = addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    if (engine::MenuItem* const back = menu->addChild(
            engine::MenuItem::create("set_back_button_1.png", "set_back_button_2.png", [this] { close(); }))) {
        back->setPosition(centre + kBackOffset);
    }
    if (engine::MenuItem* const add = menu->addChild(
            engine::MenuItem::create("login_acc_add_1.png", "login_acc_add_2.png", [this] { addNewAccount(); }))) {
        add->setPosition(centre + kAddOffset);
    }
    driveByHand(menu);
    AccountListView* const list = addChild(AccountListView::create(), 1);
    list->setPosition(centre + kListOffset);
    return true;
}

void AccountMag::addNewAccount() {
    addChild(AccountLogin::create(), 5);
}

void AccountMag::close() {
    removeFromParent();
}
