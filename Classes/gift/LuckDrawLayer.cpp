/*
 * Runs a card draw as one chain of timed steps. A draw button leads through sendFreshLuck to
 * freshLuck, which charges the player and deals the prizes face up; the cards then turn over,
 * gather and spread, and setCanTouch lets the player pick one. The pick is sent by sendGetLuckPai,
 * the won prize opens at the picked slot, the others follow, and initCard makes ready for the next
 * draw. ready_ guards the draw and canTouch_ the pick, while plainCards_, faces_ and closedCards_
 * hold the cards by slot as they change from one kind to the next.
 */
#include "gift/LuckDrawLayer.h"

#include <algorithm>
#include <filesystem>

#include "common/EqUtils.h"
#include "common/Fonts.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/StringUtils.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gift/ClaimError.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"

namespace {

constexpr int kShadeOpacity = 100;
constexpr float kReplyDelay = 0.1f;
constexpr float kOverlaySeconds = 30;
constexpr int kCardZ = 5;
constexpr int kMenuZ = 10;
constexpr int kBusyZ = 20;
constexpr int kNoticeZ = 30;
constexpr int kLastDayType = 6;
constexpr const char* kPrizePicture = "b_go_prize.png";

constexpr float kRowX = -515;
constexpr float kRowY = -80;
// Nine units wider than a card, so the touch areas of neighbours at rest do not overlap and a
// touch picks at most one card.
constexpr float kStep = 173;
constexpr int kGatherSlot = 3;
constexpr engine::Size kCardSize{164, 200};
constexpr engine::Vec2 kBackgroundAt{16, -48};
constexpr engine::Vec2 kStarAt{125, 279};
constexpr engine::Vec2 kTitleAt{515, 350};
constexpr engine::Vec2 kCloseAt{410, 120};
constexpr engine::Vec2 kCaptionAt{-320, -222};
constexpr engine::Vec2 kFreeCountAt{-190, -222};
constexpr engine::Vec2 kFreeAt{-28, -225};
constexpr engine::Vec2 kCoinAt{150, -225};
constexpr engine::Vec2 kPaidAt{320, -225};
constexpr engine::Vec2 kCountOnFace{0, -50};
constexpr engine::Color kYellow{253, 255, 76};
constexpr engine::Color kButtonYellow{255, 214, 65};

// The steps of a deal and of a pick, in seconds.
constexpr float kShowCounts = 0.5f;
constexpr float kDealShown = 2;
constexpr float kBeforeGather = 1;
constexpr float kGatherMove = 0.3f;
constexpr float kSpreadTick = 0.3f;
// Half the tick, so a card has reached its slot before the next one leaves.
constexpr float kSpreadMove = 0.15f;
constexpr float kBeforeTouch = 2;
constexpr float kPickShown = 2;
constexpr float kAllShown = 3;
constexpr float kBeforeNewDeal = 1;

/// The 67 items that need no fanfare.
constexpr int kPlainPrizes[] = {2,   3,   4,   5,   6,   7,   8,   9,   10,  15,  16,  17,  18,  19,  20,  25,  26,
                                27,  28,  29,  30,  35,  36,  37,  38,  39,  40,  45,  46,  47,  48,  49,  50,  95,
                                96,  100, 105, 110, 120, 137, 138, 139, 162, 163, 164, 165, 166, 167, 168, 169, 170,
                                171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186};

// A missing key and a text that is not a number both give 0.
int setting(const char* key) {
    const auto found = specialSetMap.find(key);
    return found == specialSetMap.end() ? 0 : std::atoi(found->second.c_str());
}

std::string settingText(const char* key) {
    const auto found = specialSetMap.find(key);
    return found == specialSetMap.end() ? std::string() : found->second;
}

/// The icon of the next face to be made, in the place that the face animations read first.
void copyPrizePicture(int tid) {
    StringUtils::changePic(getEqString(tid), kPrizePicture, true);
}

}  // namespace

namespace LuckDraw {

bool isPlainPrize(int tid) {
    return std::ranges::find(kPlainPrizes, tid) != std::end(kPlainPrizes);
}

// Types 1 to 6 count in days: 7 of them read as 7 and the word for day. Any other type, and an
// item missing from the table, reads X 7.
std::string countText(const LuckItem& prize) {
    const Item* const item = WorldData::getWorld_item(prize.tid);
    if (item && item->type >= 1 && item->type <= kLastDayType) {
        return formatText("%d %s", prize.num, langText("BAG_DAY"));
    }
    return formatText("X %d", prize.num);
}

// Spreads the dealt prizes that were not won over the slots that were not picked, in order. It is
// needed because the won prize opens at the picked slot, wherever it was dealt. With five slots
// dealt 11 to 15, slot 2 picked and 14 won, slots 1, 3, 4 and 5 show 11, 12, 13 and 15.
std::map<int, LuckItem> remainingPrizes(const std::map<int, LuckItem>& dealt, int pickedSlot, int wonTid) {
    std::map<int, LuckItem> shown;
    int counter = 1;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (slot == pickedSlot) continue;
        const auto at = [&](int key) { return dealt.contains(key) ? dealt.at(key) : LuckItem{}; };
        if (counter <= kSlots && at(counter).tid == wonTid) ++counter;
        // If the won tid was dealt more than once, the prizes can run out before the slots do; the
        // slots left over then get no entry.
        if (counter > kSlots) break;
        shown[slot] = at(counter);
        ++counter;
    }
    return shown;
}

}  // namespace LuckDraw

LuckDrawLayer::LuckDrawLayer() : ModalLayer({.priority = TouchPriority::kForm, .clickSound = false}) {}

engine::Vec2 LuckDrawLayer::slotPoint(int slot) {
    // Slots count from 1: slot 1 lies 342 to the left of the centre, and slot 3 lies 4 to the
    // right of it.
    return VisibleRect::center() + engine::Vec2{kRowX + static_cast<float>(slot) * kStep, kRowY};
}

bool LuckDrawLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("luck_bg.png"))) {
        back->setPosition(centre + kBackgroundAt);
        if (engine::Sprite* const star = back->addChild(engine::Sprite::create("luck_bg1.png"))) {
            star->setPosition(kStarAt);
        }
        engine::Label* const title =
            engine::Label::create(langText("LUCK_TITLE"), 25, {550, 100}, engine::HAlign::Left, engine::VAlign::Center);
        title->setColor(kYellow);
        title->setPosition(kTitleAt);
        if (engine::RenderTexture* const outline = Fonts::createStroke(title, 2, engine::kBlack))
            back->addChild(outline);
        back->addChild(title);
    }

    menu_ = addChild(engine::Menu::create(), kMenuZ);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { menuCloseBack(); }))) {
        closer->setPosition(centre + kCloseAt);
    }
    layOutPlainCards();

    engine::Label* const caption = addChild(engine::Label::create(langText("LUCK_FREE"), 25));
    caption->setColor(kYellow);
    caption->setOutline(2, engine::kBlack);
    caption->setPosition(centre + kCaptionAt);
    // The label and the price charged come from the same setting, key 7 here and key 6 on the next
    // button, so they agree.
    coinButton_ = menu_->addChild(MutiLangUtil::getControlButtonWithImage(
        settingText("7"), FONT_A, 15, {100, 60}, engine::HAlign::Center, engine::VAlign::Center, kYellow,
        engine::kBlack, "luck_bt1.png", "luck_bt2.png", "luck_bt2.png", [this] { byMoney1(); }, 15, 0,
        "luck_money1.png"));
    paidButton_ = menu_->addChild(MutiLangUtil::getControlButtonWithImage(
        settingText("6"), FONT_A, 15, {100, 60}, engine::HAlign::Center, engine::VAlign::Center, kYellow,
        engine::kBlack, "luck_bt1.png", "luck_bt2.png", "luck_bt2.png", [this] { byMoney2(); }, 18, 0,
        "luck_money2.png"));
    freeButton_ = menu_->addChild(MutiLangUtil::getControlButton(
        langText("LUCK_FREE"), FONT_A, 15, kButtonYellow, engine::kBlack, "button_1_154_72.png", "button_2_154_72.png",
        "button_2_154_72.png", [this] { byFree(); }));
    if (coinButton_) coinButton_->setPosition(centre + kCoinAt);
    if (paidButton_) paidButton_->setPosition(centre + kPaidAt);
    if (freeButton_) freeButton_->setPosition(centre + kFreeAt);
    driveByHand(menu_);

    pickedSlot_ = 0;
    // freshLuck raises v4 by one for each free draw, so a window opened later starts from the
    // reduced number: a setting of 3 with v4 at 1 leaves 2.
    freeDrawsLeft_ = setting("5") - user->v4;
    freeCount_ = addChild(engine::Label::create(formatText("%d", freeDrawsLeft_), 60, {50, 70}, engine::HAlign::Center,
                                                engine::VAlign::Center));
    freeCount_->setColor(kYellow);
    freeCount_->setOutline(2, engine::kBlack);
    freeCount_->setPosition(centre + kFreeCountAt);

    ready_ = true;
    menuHoldsTouch_ = false;
    canTouch_ = false;
    initTxTidMap();
    coinPrice_ = setting("7");
    paidPrice_ = setting("6");
    return true;
}

void LuckDrawLayer::onExit() {
    ModalLayer::onExit();
    // The battle's result cards read the same picture: leave them the packaged one.
    std::error_code ignored;
    const std::string copy = engine::files::writablePath() + kPrizePicture;
    // The loaded texture goes along with the file, or the old icon could still be served under
    // this path. The error code keeps a failed removal from throwing.
    engine::Texture::drop(copy);
    std::filesystem::remove(copy, ignored);
}

void LuckDrawLayer::initTxTidMap() {
    if (!plainPrizes_.empty()) return;
    // Used as a set: turnUp and turnDown ask only whether a tid is a key.
    for (const int tid : kPlainPrizes) plainPrizes_[tid] = tid;
}

bool LuckDrawLayer::onTouchBegan(const engine::Touch& touch) {
    engine::log("[LuckDrawLayer::onTouchBegan]");
    // The menu is asked first, and menuHoldsTouch_ decides whether the menu or the cards get the
    // end of this touch. While it is set, a further touch does not reach the menu.
    if (!menuHoldsTouch_ && menu_) menuHoldsTouch_ = menu_->onTouchBegan(touch);
    return true;
}

void LuckDrawLayer::onTouchMoved(const engine::Touch&) {}

void LuckDrawLayer::onTouchEnded(const engine::Touch& touch) {
    if (menuHoldsTouch_) {
        menuHoldsTouch_ = false;
        // The constructor turns the layer's own click sound off, so the sound is started here, for
        // touches that the menu holds and not for cards.
        startMusic(Sound::kClick);
        if (menu_) menu_->onTouchEnded(touch);
        return;
    }
    for (const auto& [slot, card] : closedCards_) {
        if (!engine::Rect::around(card->position(), kCardSize).contains(touch.location)) continue;
        if (!canTouch_ || pickedSlot_ != 0) continue;
        // Closed before the request goes out, so a second tap cannot send another pick while the
        // reply is awaited.
        canTouch_ = false;
        pickedSlot_ = slot;
        engine::log(formatText("[LuckDrawLayer::onTouchEnded] picked %d", slot));
        sendGetLuckPai();
        return;
    }
}

void LuckDrawLayer::onTouchCancelled(const engine::Touch& touch) {
    if (menuHoldsTouch_ && menu_) menu_->onTouchCancelled(touch);
    menuHoldsTouch_ = false;
}

void LuckDrawLayer::byFree() {
    // Refused here without a request. The two other draws below check their balance in the same
    // way, and a balance equal to the price is enough.
    if (freeDrawsLeft_ < 1) {
        showRefusal(status::kNoFreeDraw);
        return;
    }
    sendFreshLuck(DrawKind::kFree);
}

void LuckDrawLayer::byMoney1() {
    if (user->getMoney1() < coinPrice_) {
        showRefusal(status::kNotEnoughGold);
        return;
    }
    sendFreshLuck(DrawKind::kCoins);
}

void LuckDrawLayer::byMoney2() {
    if (user->getMoney2() < paidPrice_) {
        showRefusal(status::kTopUpNeeded);
        return;
    }
    sendFreshLuck(DrawKind::kDiamonds);
}

void LuckDrawLayer::menuCloseBack() {
    removeFromParent();
}

void LuckDrawLayer::showRefusal(int code) {
    showClaimError(this, code, kNoticeZ, true);
}

void LuckDrawLayer::showBusy() {
    removeChildByTag(SharedTag::kBusyOverlay);
    addChild(Progress::create(), kBusyZ, SharedTag::kBusyOverlay);
}

void LuckDrawLayer::hideBusy() {
    removeChildByTag(SharedTag::kBusyOverlay);
}

void LuckDrawLayer::showDrawButtons(bool shown) {
    for (engine::MenuItem* const button : {freeButton_, coinButton_, paidButton_}) {
        if (button) button->setVisible(shown);
    }
}

void LuckDrawLayer::sendFreshLuck(DrawKind kind) {
    // ready_ stays false for the whole round: only a refusal in freshLuck or the end of the round
    // in initCard sets it again.
    if (!ready_) return;
    ready_ = false;
    showBusy();
    drawKind_ = kind;
    request_.send(HttpServer::Hall, "/hall/getFivePai.do", {{"luck", std::to_string(static_cast<int>(kind))}},
                  [this](const HttpPostJsonObject& reply) { freshLuckBack(reply); },
                  {.timeout = kOverlaySeconds, .delay = kReplyDelay});
}

void LuckDrawLayer::freshLuckBack(const HttpPostJsonObject& reply) {
    replyCode_ = reply.get_msg();
    ready_ = false;
    if (replyCode_ == status::kOk) {
        const Json::Value& data = reply.get_data();
        // The reply numbers its prizes: r1 and n1 are the tid and count for slot 1. On a refusal
        // prizes_ is left alone.
        for (int k = 1; k <= LuckDraw::kSlots; ++k) {
            const std::string number = std::to_string(k);
            prizes_[k] = {json::getInt(data, "r" + number), json::getInt(data, "n" + number)};
        }
    }
    freshLuck();
}

void LuckDrawLayer::freshLuck() {
    hideBusy();
    if (replyCode_ != status::kOk) {
        // Nothing was charged, so the player may try again at once.
        showClaimError(this, replyCode_, kNoticeZ, true);
        ready_ = true;
        return;
    }
    showDrawButtons(false);
    // The deal's reply is read for its prizes only and not saved to user, so the charge is
    // mirrored here by hand.
    switch (drawKind_) {
        case DrawKind::kFree:
            --freeDrawsLeft_;
            freeCount_->setText(formatText("%d", freeDrawsLeft_));
            ++user->v4;
            break;
        case DrawKind::kCoins: user->setMoney1(user->getMoney1() - coinPrice_); break;
        case DrawKind::kDiamonds: user->setMoney2(user->getMoney2() - paidPrice_); break;
    }
    startMusic(Sound::kDraw1);
    openALLCard();
}

// Call this only while plainCards_ is empty: overwriting an entry would leave its sprite on screen
// with nothing pointing to it.
void LuckDrawLayer::layOutPlainCards() {
    for (int slot = 1; slot <= LuckDraw::kSlots; ++slot) {
        if (engine::Sprite* const card = addChild(engine::Sprite::create("over_card_1.png"), kCardZ)) {
            card->setPosition(slotPoint(slot));
            plainCards_[slot] = card;
        }
    }
}

// Replaces a card with the face of a prize at the same place. The card is removed even when no
// face can be made, so callers must drop their pointer to it and check the result for null.
ScmlPlayer* LuckDrawLayer::turnUp(engine::Node* card, const LuckItem& prize) {
    // All faces read one file name, so the copy has to come right before each create; copying for
    // all cards first would give them the same icon.
    copyPrizePicture(prize.tid);
    ScmlPlayer* const face =
        ScmlPlayer::create(plainPrizes_.contains(prize.tid) ? "b_go_nprize.scml" : "b_go_prize.scml");
    if (face) {
        face->setPosition(card->position());
        addChild(face, kCardZ);
    }
    card->removeFromParent();
    return face;
}

void LuckDrawLayer::labelFace(ScmlPlayer* face, const LuckItem& prize, bool stars) {
    if (!face) return;
    engine::Label* const count = face->addChild(engine::Label::create(LuckDraw::countText(prize), 40), 2);
    count->setColor(engine::kBlack);
    count->setPosition(kCountOnFace);
    if (!stars) return;
    if (engine::Particles* const sparkle = engine::Particles::create("b_cardsstar.plist")) {
        sparkle->setRemovesItself(true);
        face->addChild(sparkle, 3);
    }
}

void LuckDrawLayer::openALLCard() {
    pickedSlot_ = 0;
    // The maps hold plain pointers to children, so they are emptied together with the removal.
    for (auto& [slot, face] : faces_) face->removeFromParent();
    for (auto& [slot, card] : closedCards_) card->removeFromParent();
    faces_.clear();
    closedCards_.clear();
    if (plainCards_.empty()) layOutPlainCards();
    for (const auto& [slot, card] : plainCards_) {
        if (ScmlPlayer* const face = turnUp(card, prizes_[slot])) faces_[slot] = face;
    }
    plainCards_.clear();
    // shown_ starts equal to the deal and is changed slot by slot as a pick opens cards.
    shown_ = prizes_;
    scheduleOnce(&LuckDrawLayer::showAllCard, kShowCounts);
    scheduleOnce(&LuckDrawLayer::closeALLCard, kDealShown);
}

void LuckDrawLayer::showAllCard() {
    for (const auto& [slot, face] : faces_) labelFace(face, prizes_[slot], false);
}

// Swaps each face for a closed card at the same place and moves the slot from faces_ to
// closedCards_. It serves both the deal and the end of a round.
void LuckDrawLayer::turnDown() {
    for (const auto& [slot, face] : faces_) {
        // A card turns back over the prize that it shows, which after a pick may be another slot's.
        copyPrizePicture(shown_[slot].tid);
        const LuckItem& prize = prizes_[slot];
        ScmlPlayer* const card =
            ScmlPlayer::create(plainPrizes_.contains(prize.tid) ? "weapon_nprizez.scml" : "weapon_prizez.scml");
        if (card) {
            card->setPosition(face->position());
            addChild(card, kCardZ);
            closedCards_[slot] = card;
        }
        face->removeFromParent();
    }
    faces_.clear();
}

void LuckDrawLayer::closeALLCard() {
    turnDown();
    scheduleOnce(&LuckDrawLayer::collectCard, kBeforeGather);
}

void LuckDrawLayer::collectCard() {
    for (const auto& [slot, card] : closedCards_)
        card->runAction(engine::act::moveTo(kGatherMove, slotPoint(kGatherSlot)));
    // Must be 0 before the timer starts, since uncoupleCard uses it as the index into
    // kSpreadOrder.
    spreadStep_ = 0;
    startMusic(Sound::kDraw2);
    schedule(&LuckDrawLayer::uncoupleCard, kSpreadTick);
}

void LuckDrawLayer::uncoupleCard() {
    // Indexing closedCards_ with a missing slot would insert a null card, so the spread goes ahead
    // only with a full set.
    if (closedCards_.size() < static_cast<std::size_t>(LuckDraw::kSlots)) return;
    const int slot = LuckDraw::kSpreadOrder[static_cast<std::size_t>(spreadStep_)];
    closedCards_[slot]->runAction(engine::act::moveTo(kSpreadMove, slotPoint(slot)));
    ++spreadStep_;
    // The touch timer starts one step before the end. The last card leaves 0.3 seconds later and
    // moves for 0.15, so all are at rest well before the 2 seconds are over.
    if (spreadStep_ == static_cast<int>(LuckDraw::kSpreadOrder.size()) - 1) {
        scheduleOnce(&LuckDrawLayer::setCanTouch, kBeforeTouch);
    } else if (spreadStep_ == static_cast<int>(LuckDraw::kSpreadOrder.size())) {
        unschedule(&LuckDrawLayer::uncoupleCard);
    }
}

void LuckDrawLayer::setCanTouch() {
    engine::log("setCanTouch");
    canTouch_ = true;
}

void LuckDrawLayer::sendGetLuckPai() {
    showBusy();
    // The picked slot is not sent: the reply names a prize, and openCard shows it at whichever
    // slot was tapped.
    request_.send(HttpServer::Hall, "/hall/getLuckPai.do", {},
                  [this](const HttpPostJsonObject& reply) { getLuckPaiBack(reply); },
                  {.timeout = kOverlaySeconds, .delay = kReplyDelay});
}

void LuckDrawLayer::getLuckPaiBack(const HttpPostJsonObject& reply) {
    replyCode_ = reply.get_msg();
    if (replyCode_ == status::kOk) {
        const Json::Value& data = reply.get_data();
        won_ = {json::getInt(data, "r"), json::getInt(data, "n")};
        saveUserInfo(data);
    }
    getLuckPai();
}

void LuckDrawLayer::getLuckPai() {
    engine::log("getLuckPai");
    hideBusy();
    if (replyCode_ != status::kOk) {
        showClaimError(this, replyCode_, kNoticeZ, true);
        // The deal is paid for: let the player pick again.
        pickedSlot_ = 0;
        canTouch_ = true;
        return;
    }
    openCard(pickedSlot_, won_.tid, won_.num);
    if (won_.tid == ItemId::kCoins) user->setMoney1(user->getMoney1() + won_.num);
    if (won_.tid == ItemId::kDiamonds) user->setMoney2(user->getMoney2() + won_.num);
}

void LuckDrawLayer::openCard(int slot, int tid, int count) {
    if (closedCards_.empty() || !closedCards_.contains(slot)) return;
    ScmlPlayer* const card = closedCards_[slot];
    closedCards_.erase(slot);
    if (ScmlPlayer* const face = turnUp(card, {tid, count})) faces_[slot] = face;
    // Remembered because the won prize need not be the one dealt to this slot; turnDown takes its
    // icon from shown_.
    shown_[slot] = {tid, count};
    startMusic(Sound::kDraw3);
    scheduleOnce(&LuckDrawLayer::showCard, kShowCounts);
    scheduleOnce(&LuckDrawLayer::openOtherCard, kPickShown);
}

void LuckDrawLayer::showCard() {
    // No entry means that the face could not be made; testing first avoids inserting a null one.
    if (faces_.contains(pickedSlot_)) labelFace(faces_[pickedSlot_], won_, true);
}

void LuckDrawLayer::openOtherCard() {
    // The loop runs over a fresh map, so erasing from closedCards_ inside it is allowed.
    for (const auto& [slot, prize] : LuckDraw::remainingPrizes(prizes_, pickedSlot_, won_.tid)) {
        if (!closedCards_.contains(slot)) continue;
        ScmlPlayer* const card = closedCards_[slot];
        closedCards_.erase(slot);
        if (ScmlPlayer* const face = turnUp(card, prize)) faces_[slot] = face;
        shown_[slot] = prize;
    }
    scheduleOnce(&LuckDrawLayer::showAllCard1, kShowCounts);
    scheduleOnce(&LuckDrawLayer::clearCard, kAllShown);
}

void LuckDrawLayer::showAllCard1() {
    // The same three inputs give the same map as in openOtherCard, so each label fits the prize on
    // its face. The picked slot is not in the map and keeps the label from showCard.
    for (const auto& [slot, prize] : LuckDraw::remainingPrizes(prizes_, pickedSlot_, won_.tid)) {
        if (faces_.contains(slot)) labelFace(faces_[slot], prize, true);
    }
}

void LuckDrawLayer::clearCard() {
    turnDown();
    scheduleOnce(&LuckDrawLayer::initCard, kBeforeNewDeal);
}

void LuckDrawLayer::initCard() {
    showDrawButtons(true);
    ready_ = true;
    canTouch_ = false;
    // The new plain cards are laid before the closed ones go, in the same places; the next
    // openALLCard uses them up.
    layOutPlainCards();
    for (auto& [slot, card] : closedCards_) card->removeFromParent();
    closedCards_.clear();
    prizes_.clear();
}
