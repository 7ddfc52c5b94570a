/*
 * Shows the player's mails in a window: a list, the text of the chosen mail, its attachment, and
 * buttons to claim, delete or open the feedback page. All parts work on user->emailMap; the list
 * addresses it by row index, the window by map key. A tap goes from EmailList to EmailLayer, which
 * shows the mail or asks before deleting it. Claiming and deleting send a request under a busy
 * overlay, and the reply handlers update the map after a good reply. Since the rows mirror the
 * map, removing a mail is followed by rebuildList.
 */
#include "mail/EmailLayer.h"

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FilePathUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "hall/HallMenu.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "socket/LoginPair.h"
#include "socket/Platform.h"
#include "socket/ServerAddress.h"

namespace {

constexpr int kShadeOpacity = 200;
constexpr float kReplyDelay = 0.5f;
constexpr float kOverlaySeconds = 30;
constexpr int kIconTag = 10;
constexpr int kAmountTag = 20;
constexpr int kConfirmTag = 100;
constexpr int kDialogZ = 50;
constexpr engine::Vec2 kTextBackAt{195, -25};
constexpr engine::Vec2 kAppendixAt{60, -145};
constexpr engine::Vec2 kTitleAt{-186, 199};
constexpr engine::Vec2 kCloseAt{400, 250};
constexpr engine::Vec2 kClaimAt{310, -205};
constexpr engine::Vec2 kDeleteAllAt{-270, -232};
constexpr engine::Vec2 kFeedbackAt{-100, -232};
constexpr engine::Vec2 kListAt{-360, -189};
constexpr engine::Vec2 kBodyAt{20, -115};
constexpr engine::Vec2 kIconAt{55, -200};
constexpr engine::Vec2 kAmountAt{170, -200};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Size kListSize{385, 355};
constexpr engine::Size kRowSize{356, 94};
constexpr float kOpenZoneRight = 200;
constexpr float kBytesPerLine = 10;
constexpr float kLineHeight = 30;
// The delete tag's word keeps this much of the tag clear.
constexpr float kTagMargin = 12;
constexpr int kLastEquipmentType = 6;
constexpr const char* kPackIcon = "eqs187.png";

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Color colour, engine::Vec2 at,
                       engine::Size box = {}) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, engine::HAlign::Center, engine::VAlign::Center), 1);
    label->setColor(colour);
    if (box.width > 0) label->setMaxWidth(box.width);
    label->setPosition(at);
    return label;
}

engine::MenuItem* wordButton(const char* key, engine::MenuCallback press) {
    return MutiLangUtil::getControlButton(langText(key), FONT_A, 13, engine::kWhite, engine::kBlack,
                                          "button_1_148_78.png", "button_2_148_78.png", "button_2_148_78.png",
                                          std::move(press));
}

}  // namespace

std::string fillFeedbackPage(const std::string& page, const std::string& host, int uid, const std::string& key) {
    // No placeholder is the beginning of another, so their order here does not matter.
    const std::pair<std::string_view, std::string> fills[] = {
        {"feedbackIP", host}, {"userId", std::to_string(uid)}, {"sk", key}};
    std::string filled;
    // One pass from left to right: u=userId with uid 7 becomes u=7. Inserted values are not
    // searched again, so a host or key that contains a placeholder's letters stays whole.
    for (std::size_t at = 0; at < page.size();) {
        bool replaced = false;
        for (const auto& [placeholder, value] : fills) {
            // compare shortens the range at the end of the page, so a placeholder longer than what
            // is left simply does not match.
            if (page.compare(at, placeholder.size(), placeholder) == 0) {
                filled += value;
                at += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) filled += page[at++];
    }
    return filled;
}

EmailContentScrollView::EmailContentScrollView()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

bool EmailContentScrollView::init() {
    view_ = addChild(engine::ScrollView::create(kViewSize, engine::Direction::Vertical));
    // The view gets no touch priority of its own and is driven by the layer, as the table in
    // EmailList is.
    view_->setTouchPriority(std::nullopt);
    view_->setContentSize(kViewSize);
    driveByHand(view_);
    return true;
}

// Estimates the height from the byte count, not from measured glyphs: 57 bytes count as 5 lines
// and give 150, while 9 bytes fall back to one line of 30.
float EmailContentScrollView::labelHeight(const std::string& text) {
    // A short text would get a label of no height at all.
    return std::max(kLineHeight, static_cast<float>(static_cast<int>(text.size() / kBytesPerLine)) * kLineHeight);
}

void EmailContentScrollView::setContent(const std::string& text) {
    engine::Node* const container = view_->container();
    container->removeAllChildren();
    const float height = labelHeight(text);
    // The container grows with the text, so that a long mail scrolls.
    const float contentHeight = std::max(kViewSize.height, height);
    view_->setContentSize({kViewSize.width, contentHeight});
    engine::Label* const label = container->addChild(
        engine::Label::create(text, 25, {kViewSize.width, height}, engine::HAlign::Left, engine::VAlign::Top));
    label->setColor(engine::kBlack);
    // Keeps the text at the top when it is shorter than the view: with a content height of 200 and
    // a text of 60 the middle lies at 170, so the upper edge touches 200.
    label->setPosition({kViewSize.width / 2, contentHeight - height / 2});
    // Each new text begins at the start offset, not where the previous mail was scrolled to.
    view_->setOffset(view_->startOffset());
}

EmailList::EmailList(EmailLayer* window)
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}),
      window_(window) {}

bool EmailList::init() {
    table_ = addChild(engine::TableView::create(
        kListSize, {.cellSize = kRowSize,
                    .count = [] { return static_cast<int>(user->emailMap.size()); },
                    .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                    .tapped = [this](engine::Node& cell, int index) { tapped(cell, index); }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}

bool EmailList::onTouchBegan(const engine::Touch& touch) {
    engine::log("[EmailList::onTouchBegan]");
    const engine::Vec2 at = toLocal(touch.location);
    // The zone is fixed when the finger goes down; tapped, which is given only the cell and index,
    // reads it later. Within the list's height, x 150 gives 1 and opens the mail, while x 288,
    // where the bin is drawn, gives 2 and asks to delete it.
    zone_ = at.x < kOpenZoneRight && at.y < kListSize.height ? 1 : 2;
    return ModalLayer::onTouchBegan(touch);
}

void EmailList::fillCell(engine::Node& cell, int index) {
    auto mail = std::next(user->emailMap.begin(), index);
    engine::Sprite* const row = cell.addChild(engine::Sprite::create("email_cell.png"), 0, 10);
    if (!row) return;
    row->setPosition({kRowSize.width / 2, kRowSize.height / 2});
    addText(row, langText("EMAIL_THEME"), 25, {151, 8, 27}, {100, 70});
    engine::Label* const title = addText(row, mail->second.title, 25, engine::kBlack, {130, 30}, {230, 30});
    title->setTag(100);
    if (engine::Sprite* const bin = row->addChild(engine::Sprite::create("email_del_1.png"), 1, 101)) {
        bin->setPosition({288, 33});
        addText(bin, langText("EMAIL_DELETE"), 25, {253, 255, 76}, {bin->width() / 2, bin->height() / 2},
                {bin->width() - kTagMargin, bin->height()});
    }
    // The mark carries tag 102, by which tapped finds it and takes it off the existing row without
    // refilling the cell.
    if (mail->second.state == UserEmail::kNew) {
        if (engine::Sprite* const mark = row->addChild(engine::Sprite::create("email_n.png"), 2, 102))
            mark->setPosition({26, 84});
    }
}

void EmailList::tapped(engine::Node& cell, int index) {
    auto mail = std::next(user->emailMap.begin(), index);
    if (engine::Node* const row = cell.childByTag(10)) row->removeChildByTag(102);
    if (zone_ == 1) {
        window_->setEmailContent(mail->first, mail->second);
    } else {
        window_->sendDelEamilById(mail->first);
    }
}

EmailLayer::EmailLayer() : ModalLayer({.priority = TouchPriority::kForm}) {}
EmailLayer::~EmailLayer() = default;

bool EmailLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("militaryrank_bg.png"))) back->setPosition(centre);
    if (engine::Sprite* const paper = addChild(engine::Sprite::create("email_txt_bg.png")))
        paper->setPosition(centre + kTextBackAt);
    addText(this, langText("EMAIL_APPENDIX"), 25, engine::kBlack, centre + kAppendixAt);
    engine::Label* const title = addText(this, langText("EMAIL_TITLE"), 30, kTitleColour, centre + kTitleAt);
    title->setOutline(2, engine::kBlack);

    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const close =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { closeEmailLayer(); })))
        close->setPosition(centre + kCloseAt);
    if ((claim_ = menu_->addChild(wordButton("GIFT_REWARDS", [this] { sendGetEamil(); })))) {
        claim_->setPosition(centre + kClaimAt);
        // Hidden until setEq finds an attachment that can still be claimed.
        claim_->setVisible(false);
    }
    if (engine::MenuItem* const all = menu_->addChild(wordButton("EMAIL_DELETE_ALL", [this] { askDelAllEamil(); })))
        all->setPosition(centre + kDeleteAllAt);
    if (engine::MenuItem* const page = menu_->addChild(wordButton("EMAIL_FEEDBACK", [this] { feedbackEmail(); })))
        page->setPosition(centre + kFeedbackAt);
    driveByHand(menu_);

    // Created before the first mail is shown, because setEmailContent writes into it.
    body_ = addChild(EmailContentScrollView::create(), 2);
    body_->setPosition(centre + kBodyAt);
    rebuildList();
    if (!user->emailMap.empty()) setEmailContent(user->emailMap.begin()->first, user->emailMap.begin()->second);
    return true;
}

// A whole new list replaces the old one, so its row count and indexes match the map again.
void EmailLayer::rebuildList() {
    if (list_) list_->removeFromParent();
    list_ = addChild(EmailList::create(this), 2);
    list_->setPosition(VisibleRect::center() + kListAt);
}

void EmailLayer::setEmailContent(int key, UserEmail& mail) {
    shownKey_ = key;
    // The parameter refers to the entry in the map, so the change lasts. A claimed mail must keep
    // its state: setEq, sendGetEamil and sendDelEamil all decide by it, and marking it read would
    // offer the attachment again.
    if (mail.state != UserEmail::kClaimed) mail.state = UserEmail::kRead;
    body_->setContent(mail.content);
    setEq(mail);
}

void EmailLayer::clearAttachment() {
    removeChildByTag(kIconTag);
    removeChildByTag(kAmountTag);
    if (claim_) claim_->setVisible(false);
}

// Shows the first attachment only. An id below 1, a claimed mail or an item unknown to WorldData
// leaves the place empty and the claim button hidden, as clearAttachment has just set it.
void EmailLayer::setEq(const UserEmail& mail) {
    clearAttachment();
    const UserEmail::Attachment& first = mail.attachments[0];
    if (first.tid < 1 || mail.state == UserEmail::kClaimed) return;
    const Item* item = WorldData::getWorld_item(first.tid);
    if (!item) return;
    const engine::Vec2 centre = VisibleRect::center();
    engine::Sprite* const icon =
        item->type == ItemType::kGiftPack ? engine::Sprite::create(kPackIcon) : getEqSprite(first.tid);
    if (icon) {
        addChild(icon, 2, kIconTag);
        icon->setPosition(centre + kIconAt);
    }
    // For a count of 7, item types 1 to 6 read X 7 followed by the word for days; other types read
    // X 7 alone.
    const std::string amount = item->type >= 1 && item->type <= kLastEquipmentType
                                   ? formatText("X %d %s", first.num, langText("BAG_DAY"))
                                   : formatText("X %d", first.num);
    addText(this, amount, 25, engine::kBlack, centre + kAmountAt, {135, 30})->setTag(kAmountTag);
    if (claim_) claim_->setVisible(true);
}

void EmailLayer::showProgress() {
    // Takes away an earlier overlay first, so that they do not pile up under the same tag.
    removeProgress();
    addChild(Progress::create(), 100, SharedTag::kBusyOverlay);
}

void EmailLayer::removeProgress() {
    removeChildByTag(SharedTag::kBusyOverlay);
}

void EmailLayer::sendGetEamil() {
    const auto shown = user->emailMap.find(shownKey_);
    if (shown == user->emailMap.end() || shown->second.state == UserEmail::kClaimed) return;
    showProgress();
    // The key is fixed at sending time: another mail may be opened before the reply comes, which
    // changes shownKey_.
    const int key = shownKey_;
    request_.send(
        HttpServer::Hall, "/hall/getEamil.do", {{"id", shown->second.id}},
        [this, key](const HttpPostJsonObject& reply) { getEamil(reply, key); },
        waitingOptions([this, key](const HttpPostJsonObject& reply) { getEamil(reply, key); }));
}

// Sets the wait to 30 seconds and keeps a callback for a reply after that; the callers pass the
// same handler for both cases.
PendingRequestOptions EmailLayer::waitingOptions(HttpCallback late) {
    return {.timeout = kOverlaySeconds, .delay = kReplyDelay, .onLateReply = std::move(late)};
}

void EmailLayer::getEamil(const HttpPostJsonObject& reply, int key) {
    removeProgress();
    const int code = reply.get_msg();
    // The overlay goes after 30 s; a reply that comes later is still booked.
    if (code == status::kTimeout) return;
    if (code != status::kOk) {
        DialogUtils::showPopArticle(this, code, kDialogZ, kDialogZ);
        return;
    }
    saveUserInfo(reply.get_data());
    DialogUtils::showPopArticle(this, status::kReceived, kDialogZ, kDialogZ);
    // A late reply may find another mail shown: that one keeps its attachment.
    if (key == shownKey_) clearAttachment();
    // Looked up again, because the mail may have been deleted while the request ran. The claimed
    // state also lets sendDelEamil remove it later without a request.
    if (const auto claimed = user->emailMap.find(key); claimed != user->emailMap.end())
        claimed->second.state = UserEmail::kClaimed;
}

void EmailLayer::sendDelEamilById(int key) {
    // The confirm callback takes no argument, so the chosen key waits here; the next question
    // overwrites it.
    deletingKey_ = key;
    DialogA* const dialog =
        DialogUtils::showErrorDialog(this, langText("EMAIL_DELETE_TS1"), [this] { sendDelEamil(); });
    if (dialog) {
        dialog->setTag(kConfirmTag);
        dialog->setZ(kDialogZ);
    }
}

// Blanks the window, erases the mail and only then rebuilds, since the new list counts the map. A
// shownKey_ of -1 stands for no mail; the key of another mail stays as it is.
void EmailLayer::removeLocally(int key) {
    clearAttachment();
    body_->setContent("");
    user->emailMap.erase(key);
    if (key == shownKey_) shownKey_ = -1;
    rebuildList();
}

void EmailLayer::sendDelEamil() {
    const int key = deletingKey_;
    const auto mail = user->emailMap.find(key);
    removeChildByTag(kConfirmTag);
    // The mail can have left the map while the question was open; then closing the dialog is all
    // that is done.
    if (mail == user->emailMap.end()) return;
    // A claimed mail is already gone on the server.
    if (mail->second.state == UserEmail::kClaimed) {
        removeLocally(key);
        return;
    }
    showProgress();
    // The server is told the mail's own id, while the reply handlers work with the map key.
    request_.send(
        HttpServer::Hall, "/hall/delEamilById.do", {{"id", mail->second.id}},
        [this, key](const HttpPostJsonObject& reply) { delEamilOver(reply, key); },
        waitingOptions([this, key](const HttpPostJsonObject& reply) { delEamilOver(reply, key); }));
}

void EmailLayer::delEamilOver(const HttpPostJsonObject& reply, int key) {
    removeProgress();
    const int code = reply.get_msg();
    // A timeout only removes the overlay. The mail stays listed until a late reply brings the
    // result to this same handler.
    if (code == status::kTimeout) return;
    if (code != status::kOk) {
        DialogUtils::showPopArticle(this, code, kDialogZ, kDialogZ);
        return;
    }
    removeLocally(key);
    DialogUtils::showPopArticle(this, langText("ERROR_EMAIL_DEL_SUCCESS"), kDialogZ, kDialogZ);
}

void EmailLayer::askDelAllEamil() {
    // With no mails there is nothing to ask about. The dialog below shares kConfirmTag with the
    // single deletion, and its callback removes it by that tag before the overlay appears.
    if (user->emailMap.empty()) return;
    DialogA* const dialog = DialogUtils::showErrorDialog(this, langText("EMAIL_DELETE_TS1"), [this] {
        removeChildByTag(kConfirmTag);
        showProgress();
        request_.send(
            HttpServer::Hall, "/hall/delAllEamil.do", {},
            [this](const HttpPostJsonObject& reply) { delAllEamilOver(reply); },
            waitingOptions([this](const HttpPostJsonObject& reply) { delAllEamilOver(reply); }));
    });
    if (dialog) {
        dialog->setTag(kConfirmTag);
        dialog->setZ(kDialogZ);
    }
}

void EmailLayer::delAllEamilOver(const HttpPostJsonObject& reply) {
    removeProgress();
    const int code = reply.get_msg();
    if (code == status::kTimeout) return;
    if (code != status::kOk) {
        DialogUtils::showPopArticle(this, code, kDialogZ, kDialogZ);
        return;
    }
    // The map is emptied before rebuildList, which would otherwise bring the old rows back.
    user->emailMap.clear();
    shownKey_ = -1;
    body_->setContent("");
    clearAttachment();
    rebuildList();
    DialogUtils::showPopArticle(this, langText("ERROR_EMAIL_DEL_SUCCESS"), kDialogZ, kDialogZ);
}

void EmailLayer::closeEmailLayer() {
    // The lobby is told before the window leaves it, since parent() is needed to reach it. Under
    // any other parent the cast gives null and only the removal happens.
    if (auto* const lobby = dynamic_cast<HallMenu*>(parent())) lobby->setEmailNum();
    removeFromParent();
}

void EmailLayer::feedbackEmail() {
    const std::string page = FilePathUtils::getFileByName("feedback.html");
    // Without page text neither platform call is made.
    if (page.empty()) return;
    // The filled page holds the session key: it is handed over, never logged.
    platform().setFeedbackUrl(
        fillFeedbackPage(page, IP_HALL + ":" + HALL_PORT, user->uid, currentLoginPair().sessionKey));
    platform().runFeedback();
}
