/*
 * Combines four equal gems into the gem of the next level, with an optional stone that changes the
 * success rate. Cells come from the UpBagLayer picker through setComposeItem(), which stores them
 * in gems_ and stone_ and takes the pieces out of the picker; replaced or dragged-out pieces and
 * those of a refused request go back to it. menuComposeBack() starts a try and upgradeBSBack()
 * sorts the reply into error, failure or success. In continuous mode carryOn() then loads the next
 * set and posts again, until gems, stones or money no longer suffice.
 */
#include "hall/forge/ComposeLayer.h"

#include <algorithm>

#include "chat/SystemAnnouncement.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Owner.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/forge/UpBagLayer.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Vec2;

// From the screen's centre; the gem slots in the panel's own space.
constexpr Vec2 kPanelAt{-230, 150};
constexpr std::array kGemSlotAt{Vec2{65, 60}, Vec2{175, 60}, Vec2{285, 60}, Vec2{395, 60}};
constexpr Vec2 kCaptionAt{150, 140};
constexpr Vec2 kSwitchAt{330, 140};
constexpr Vec2 kStoneSlotAt{-395, -20};
constexpr Vec2 kResultPanelAt{-170, -75};
constexpr Vec2 kResultSlotAt{-395, -150};
constexpr std::array kCaptionY{-25.f, -75.f, -125.f};
constexpr float kCaptionX = -270, kValueX = -95;
constexpr Vec2 kOkAt{-230, -252};
constexpr Vec2 kPickerAt{25, -195};
// These tags, the glow tags and gemSlots_ go together by index, so their order and number have to
// match.
constexpr std::array kGemTags{201, 202, 203, 204};
constexpr std::array kGlowTags{101, 102, 103, 104};
constexpr int kResultTag = 200;
constexpr int kResultIconTag = 300;
constexpr int kGemsUsed = 4;
constexpr int kTopGemLevel = 5;
constexpr float kResultSeconds = 1.5f;
constexpr float kRequestSeconds = 30;
constexpr float kStep = 0.1f;
// Sent as the second bag id when no stone is used.
constexpr int kNoStone = -1;
constexpr int kToastZ = 10;
constexpr engine::Color kOff{100, 100, 100};
constexpr engine::Color kGold{255, 214, 65};
constexpr char kPercent[] = "%d％";

}  // namespace

// The base rate of the level plus the column that belongs to the stone: with per 40 and x2 20,
// stone 120 gives 60. Any other tid, including 0 for no stone, gives the base alone, and a level
// without a row gives 0.
int ComposeLayer::rate(int level, int stone) {
    const DBUpgradeDiamond* const row = WorldData::getWorld_upgradeDiamond(level);
    if (!row) return 0;
    switch (stone) {
        case 119: return row->per + row->x1;
        case 120: return row->per + row->x2;
        case 121: return row->per + row->x3;
        default: return row->per;
    }
}

// Pictures that fail to load leave their pointers null, which is why the slots and the panel are
// tested before use further down.
bool ComposeLayer::init() {
    const Vec2 centre = VisibleRect::center();
    panel_ = addChild(engine::Sprite::create("up_compose_bj.png"));
    if (panel_) {
        panel_->setPosition(centre + kPanelAt);
        MutiLangUtil::addControlLabel(langText("UPGRADE_CONTINUOUS"), FONT_A, 17.5f, {176, 66}, kGold, kGold, panel_,
                                      kCaptionAt, engine::HAlign::Center, engine::VAlign::Center);
        if ((switch_ = panel_->addChild(engine::Sprite::create("up_lx_2.png"), 1))) {
            switch_->setPosition(kSwitchAt);
            switch_->setColor(kOff);
        }
        for (std::size_t i = 0; i < gemSlots_.size(); ++i) {
            if ((gemSlots_[i] = panel_->addChild(engine::Sprite::create("up_up_bagbj.png"), 1))) {
                gemSlots_[i]->setPosition(kGemSlotAt[i]);
                if (engine::Sprite* const frame = gemSlots_[i]->addChild(engine::Sprite::create("up_bsbj.png"))) {
                    frame->setPosition(gemSlots_[i]->size().center());
                }
            }
        }
    }
    if ((stoneSlot_ = addChild(engine::Sprite::create("up_up_bagbj.png"), 1))) {
        stoneSlot_->setPosition(centre + kStoneSlotAt);
        if (engine::Sprite* const frame = stoneSlot_->addChild(engine::Sprite::create("up_fubj.png"))) {
            frame->setPosition(stoneSlot_->size().center());
        }
    }
    if (engine::Sprite* const result = addChild(engine::Sprite::create("up_hc_k.png")))
        result->setPosition(centre + kResultPanelAt);
    if ((resultSlot_ = addChild(engine::Sprite::create("up_up_bagbj.png"), 1)))
        resultSlot_->setPosition(centre + kResultSlotAt);
    constexpr std::array kCaptions{"UPGRADE_NAME", "UPGRADE_CCOST", "UPGRADE_RATE"};
    // Addresses of the members, in the order of the captions, so that the loop can store each new
    // label straight into name_, cost_ or rate_.
    std::array<engine::Label**, 3> values{&name_, &cost_, &rate_};
    for (std::size_t row = 0; row < kCaptions.size(); ++row) {
        MutiLangUtil::addControlLabel(langText(kCaptions[row]), FONT_A, 12.5f, {120, 35}, kGold, kGold, this,
                                      centre + Vec2{kCaptionX, kCaptionY[row]}, engine::HAlign::Center,
                                      engine::VAlign::Center);
        *values[row] = addChild(
            engine::Label::create("", row == 0 ? 28 : 30, {200, 35}, engine::HAlign::Center, engine::VAlign::Center),
            1);
        (*values[row])->setColor(engine::kBlack);
        (*values[row])->setPosition(centre + Vec2{kValueX, kCaptionY[row]});
    }
    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    // This layer passes touches on to the menu itself, so the menu has no priority of its own.
    menu_->setTouchPriority(std::nullopt);
    if (engine::MenuItem* const ok = MutiLangUtil::getControlButton(
            langText("CONTROL_OK"), FONT_A, 16, kGold, engine::kBlack, "button_1_178_84.png", "button_2_178_84.png",
            [this] { menuComposeBack(); })) {
        ok->setPosition(centre + kOkAt);
        menu_->addChild(ok);
    }
    picker_ = addChild(UpBagLayer::create(this, kComposeTag), 5);
    picker_->setPosition(centre + kPickerAt);
    picker_->setBagType(3);
    return true;
}

// Touches are claimed on entering and released on leaving, so the layer holds them only while it
// is on stage.
void ComposeLayer::onEnter() {
    claimTouches(kTouchPriority, true);
    Layer::onEnter();
}

void ComposeLayer::onExit() {
    releaseTouches();
    Layer::onExit();
}

void ComposeLayer::showRate() {
    // Without gems there is no level to look up, so the label is left as it is; it is
    // clearComposeItem() that empties it.
    if (gems_) rate_->setText(formatText(kPercent, rate(gemLevel_, stone_ ? stone_->tid : 0)));
}

// Takes a cell chosen in the picker and sorts it by type into the gem slots or the stone slot.
// Other types are ignored, and refusals come before anything is changed, so what was already
// placed stays.
void ComposeLayer::setComposeItem(const UpGradeBag& cell) {
    clearSuccessSprite();
    const Item* const item = WorldData::getWorld_item(cell.tid);
    // The item with the next tid is what four gems become, so a cell without such a follower
    // cannot be combined.
    if (!item || !WorldData::getWorld_item(cell.tid + 1)) return;
    if (ItemType::isGem(item->type)) {
        const int level = item->effectValue();
        if (level >= kTopGemLevel) {
            DialogUtils::showPopArticle(this, status::kGemAtMaxLevel, kToastZ, engine::kNoTag);
            return;
        }
        // A stack of 3 is refused and one of 4 is accepted.
        if (cell.num < kGemsUsed) {
            DialogUtils::showPopArticle(this, status::kNotEnoughGems, kToastZ, engine::kNoTag);
            return;
        }
        FreshHelp::checkComplete(forge(), "plant-moveOre", forge(), "plant-moveLucky", false);
        if (gems_) {
            // The earlier set returns to the picker before placeGems() overwrites gems_;
            // afterwards its tid and bag id would be lost, and four gems would be missing from the
            // grid.
            picker_->addDiGradeBag3(gems_->tid, gems_->bagId, kGemsUsed, true);
            clearComposeItem();
        }
        placeGems(cell, level);
    } else if (item->type == ItemType::kLuckyStone) {
        FreshHelp::checkComplete(forge(), "plant-moveLucky", forge(), "plant-buttonComposeOre", false);
        removeChildByTag(kStoneTag);
        // The same holds for the stone: the old one goes back while stone_ still names it.
        if (stone_) picker_->addDiGradeBag3(stone_->tid, stone_->bagId, 1, true);
        placeStone(cell);
        showRate();
    }
}

void ComposeLayer::placeGems(const UpGradeBag& cell, int level) {
    // gems_ and the level are stored first, because showRate() reads both.
    gems_ = cell;
    gemLevel_ = level;
    for (std::size_t i = 0; i < gemSlots_.size(); ++i) {
        if (!panel_ || !gemSlots_[i]) continue;
        panel_->removeChildByTag(kGemTags[i]);
        if (engine::Sprite* const icon = panel_->addChild(getEqSprite(cell.tid), 2, kGemTags[i])) {
            icon->setPosition(gemSlots_[i]->position());
        }
    }
    addComposeScmlPlayer();
    // Shows the name of the gem to be made and not of those placed.
    if (const Item* const better = WorldData::getWorld_item(cell.tid + 1)) name_->setText(better->name);
    const DBUpgradeDiamond* const row = WorldData::getWorld_upgradeDiamond(level);
    // Kept for the money check and the booking of the try; 0 when the level has no row.
    storedCost_ = row ? row->money : 0;
    cost_->setText(formatText("%d", storedCost_));
    showRate();
    // The set leaves the picker as soon as it is placed, not when the request is sent. Every way
    // out that does not use it up must therefore return it.
    if (picker_->subUpGradeBag(*gems_, kGemsUsed)) picker_->setTouchTmpUpGradeBagEmpty();
}

void ComposeLayer::placeStone(const UpGradeBag& cell) {
    stone_ = cell;
    if (engine::Sprite* const icon = addChild(getEqSprite(cell.tid), 2, kStoneTag)) {
        if (stoneSlot_) icon->setPosition(stoneSlot_->position());
    }
    if (picker_->subUpGradeBag(*stone_, 1)) picker_->setTouchTmpUpGradeBagEmpty();
}

void ComposeLayer::menuComposeBack() {
    startMusic(Sound::kClick);
    if (!gems_) return;
    // A run counts from its own start.
    successes_ = 0;
    failures_ = 0;
    upgradeEuipment(gems_->bagId, stone_ ? stone_->bagId : kNoStone);
}

// Posts one try; it serves the button and also each further step of a run. When no reply comes
// nothing is shown and the pieces stay in their slots, so that a late reply can still be settled
// through the same function.
void ComposeLayer::upgradeEuipment(int bagId, int bagId2) {
    if (user->getMoney1() < storedCost_) {
        DialogUtils::showPopArticle(this, status::kNotEnoughGold, kToastZ, engine::kNoTag);
        return;
    }
    // Fixed at sending, since placing other gems changes storedCost_ and the reply must book the
    // price of its own try.
    const int cost = storedCost_;
    auto settle = [this, cost](const HttpPostJsonObject& reply) { upgradeBSBack(reply, cost); };
    request_.send(HttpServer::Hall, "/hall/compoundDiamond.do", {{"bagId", bagId}, {"bagId2", bagId2}},
                  [settle](const HttpPostJsonObject& reply) {
                      if (reply.get_msg() != status::kTimeout) settle(reply);
                  },
                  {.timeout = kRequestSeconds, .delay = kStep, .onLateReply = settle, .busyOn = this});
}

// Only "ok" equal to 1 is a success. A failed combination also arrives with status kOk and costs
// the price; any other status is an error and costs nothing here.
void ComposeLayer::upgradeBSBack(const HttpPostJsonObject& reply, int cost) {
    if (reply.get_msg() != status::kOk) {
        upgradeError(reply.get_msg());
    } else if (json::getInt(reply.get_data(), "ok") == 1) {
        upgradeBSSuccess(reply.get_data(), cost);
    } else {
        upgradeBSFail(cost);
    }
}

// The try did not take place, so the gems and the stone go back to the picker. This also ends a
// run, without its summary.
void ComposeLayer::upgradeError(int code) {
    giveBack();
    showRequestFailure(this, code, kToastZ);
}

// A failed try still uses up the money, the gems and the stone: the slots are cleared without
// giving anything back.
void ComposeLayer::upgradeBSFail(int cost) {
    payFor(cost);
    startMusic(Sound::kFalling);
    if (!continuous_) {
        DialogUtils::showPopArticle(this, status::kCombineFailed, kToastZ, engine::kNoTag);
        clearComposeItemBack();
        return;
    }
    ++failures_;
    carryOn();
}

void ComposeLayer::upgradeBSSuccess(const Json::Value& data, int cost) {
    // The price comes off the merged record, which may carry the balance.
    saveUserInfo(data);
    payFor(cost);
    FreshHelp::checkComplete(forge(), "plant-buttonComposeOre", forge(), "plant-insetOre", true);
    startMusic(Sound::kForging);
    const Json::Value& slots = json::getArray(data, "userBag");
    if (!slots.empty()) {
        // The last entry of "userBag" is taken as the new gem; it is shown as the result and added
        // to the picker.
        const Json::Value& last = slots[slots.size() - 1];
        const int tid = json::getInt(last, "tid");
        showSuccessSprite(tid);
        picker_->addDiGradeBag3(tid, json::getInt(last, "bagId"), 1, false);
        const Item* const made = WorldData::getWorld_item(tid);
        // Only a gem that has reached the top level is announced.
        if (made && made->effectValue() == kTopGemLevel) {
            engine::notify("showSystemAnnouncement",
                           SysShowAnnoEnity::create(langText("SYS_ANNO_UP_BS", user->getNickName(), made->name)));
        }
        // During a run the single successes are not reported; endRun() gives the totals.
        if (!continuous_ && made) {
            DialogUtils::showPopArticle(this, langText("ERROR_DIAMEND_COMPOSE_SUCCESSFULLY") + made->name, kToastZ,
                                        engine::kNoTag);
        }
    }
    if (!continuous_) {
        clearComposeItemBack();
        return;
    }
    ++successes_;
    carryOn();
}

void ComposeLayer::payFor(int cost) {
    user->setMoney1(user->getMoney1() - cost);
    // The balance label belongs to the surrounding forge window. If forge() is not an
    // EQUpgradeLayer the cast gives null: the price is still taken, only the label is not
    // refreshed.
    if (auto* const window = dynamic_cast<EQUpgradeLayer*>(forge())) window->showMoney();
}

// Prepares the next try of a run after the last set was used up, or ends the run when gems_->num
// is below four, for example 3.
void ComposeLayer::carryOn() {
    if (!gems_ || gems_->num < kGemsUsed) {
        endRun();
        return;
    }
    clearSuccessSprite();
    // The next set is taken before the stones are looked at, so the branch without a stone left
    // has to return it.
    picker_->subUpGradeBag(*gems_, kGemsUsed);
    if (stone_) {
        if (stone_->num > 0) {
            picker_->subUpGradeBag(*stone_, 1);
            upgradeEuipment(gems_->bagId, stone_->bagId);
            return;
        }
        // A run started with stones does not go on without them, since its rate would drop
        // unasked. The gems just taken go back before endRun() clears gems_.
        picker_->addDiGradeBag3(gems_->tid, gems_->bagId, kGemsUsed, true);
        endRun();
        return;
    }
    upgradeEuipment(gems_->bagId, kNoStone);
}

void ComposeLayer::endRun() {
    clearComposeItemBack();
    DialogUtils::showPopArticle(this, langText("UPGRADE_CONTINUOUS_OVER", successes_, failures_), kToastZ,
                                engine::kNoTag);
    // Reset only after the message above has read the totals.
    successes_ = 0;
    failures_ = 0;
}

// Returns the placed set and stone to the picker. The clearing comes last, because it resets the
// fields read here.
void ComposeLayer::giveBack() {
    if (gems_) picker_->addDiGradeBag3(gems_->tid, gems_->bagId, kGemsUsed, true);
    if (stone_) picker_->addDiGradeBag3(stone_->tid, stone_->bagId, 1, true);
    clearComposeItemBack();
}

// Empties pictures and texts but keeps gems_ and the glow, which suits setComposeItem(), where a
// new set follows at once.
void ComposeLayer::clearComposeItem() {
    for (const int tag : kGemTags) {
        if (panel_) panel_->removeChildByTag(tag);
    }
    name_->setText("");
    cost_->setText("");
    rate_->setText("");
}

// Empties the slots completely without returning anything, so pieces that were not used up must be
// given back before. The stone's picture is a child of this layer, the gems are children of the
// panel.
void ComposeLayer::clearComposeItemBack() {
    if (gems_) {
        clearComposeItem();
        gems_.reset();
    }
    if (stone_) {
        removeChildByTag(kStoneTag);
        stone_.reset();
    }
    removeComposeScmlPlayer();
}

void ComposeLayer::addComposeScmlPlayer() {
    if (!panel_) return;
    for (std::size_t i = 0; i < gemSlots_.size(); ++i) {
        // Replacing a set leaves the glow in place, so a slot that already has one is skipped
        // instead of getting a second.
        if (!gemSlots_[i] || panel_->childByTag(kGlowTags[i])) continue;
        if (ScmlPlayer* const glow = ScmlPlayer::create("b_comw.scml")) {
            glow->setPosition(gemSlots_[i]->position());
            panel_->addChild(glow, 3, kGlowTags[i]);
        }
    }
}

void ComposeLayer::removeComposeScmlPlayer() {
    for (const int tag : kGlowTags) {
        if (panel_) panel_->removeChildByTag(tag);
    }
}

void ComposeLayer::addSuccessScmlPlayer() {
    if (!resultSlot_) return;
    // In a run the next result can come before the 1.5 seconds are over, so the earlier shine is
    // removed first. The shine removes itself, while the gem's picture stays until
    // clearSuccessSprite().
    removeChildByTag(kResultTag);
    if (ScmlPlayer* const shine = ScmlPlayer::create("b_comx.scml")) {
        shine->setPosition(resultSlot_->position());
        addChild(shine, 3, kResultTag);
        shine->runAction(engine::act::sequence(engine::act::delay(kResultSeconds), engine::act::removeSelf()));
    }
}

void ComposeLayer::showSuccessSprite(int tid) {
    clearSuccessSprite();
    if (!resultSlot_) return;
    addSuccessScmlPlayer();
    if (engine::Sprite* const icon = addChild(getEqSprite(tid), 2, kResultIconTag))
        icon->setPosition(resultSlot_->position());
}

void ComposeLayer::clearSuccessSprite() {
    removeChildByTag(kResultIconTag);
}

// Claims the touch only when a placed piece or a menu button is under it. The switch acts at once
// on touching and needs no later events.
bool ComposeLayer::onTouchBegan(const engine::Touch& touch) {
    grabbed_ = nullptr;
    menuTouch_ = menu_->onTouchBegan(touch);
    if (switch_ && switch_->contains(touch.location)) {
        // Replies read this when they arrive, so a change also applies to the try under way:
        // switched off, that try is the last.
        continuous_ = !continuous_;
        switch_->setColor(continuous_ ? engine::kWhite : kOff);
    }
    for (const int tag : kGemTags) {
        auto* const icon = panel_ ? panel_->childByTag<engine::Sprite>(tag) : nullptr;
        if (icon && icon->contains(touch.location)) grabbed_ = icon;
    }
    if (auto* const stone = childByTag<engine::Sprite>(kStoneTag); stone && stone->contains(touch.location)) {
        grabbed_ = stone;
    }
    return grabbed_ || menuTouch_;
}

void ComposeLayer::onTouchMoved(const engine::Touch& touch) {
    if (menuTouch_) menu_->onTouchMoved(touch);
    // Gems are children of the panel and the stone is a child of this layer, so the point is
    // converted through the icon's own parent.
    if (grabbed_ && grabbed_->parent()) grabbed_->setPosition(grabbed_->parent()->toLocal(touch.location));
}

// On the left half of the screen the icon snaps back to its slot; on the right half, where the
// picker is, the piece is returned.
void ComposeLayer::onTouchEnded(const engine::Touch& touch) {
    if (menuTouch_) {
        menuTouch_ = false;
        menu_->onTouchEnded(touch);
    }
    engine::Sprite* const icon = grabbed_;
    // Cleared before anything else, since returning a piece removes its sprite and the member must
    // not go on pointing to it.
    grabbed_ = nullptr;
    if (!icon) return;
    if (touch.location.x <= VisibleRect::center().x) {
        if (icon->tag() == kStoneTag) {
            if (stoneSlot_) icon->setPosition(stoneSlot_->position());
        } else {
            // The tag gives the slot: 203 is at index 2 and returns to the third slot.
            const auto slot = std::ranges::find(kGemTags, icon->tag());
            if (slot != kGemTags.end() && gemSlots_[slot - kGemTags.begin()]) {
                icon->setPosition(gemSlots_[slot - kGemTags.begin()]->position());
            }
        }
        return;
    }
    if (icon->tag() == kStoneTag) {
        if (stone_) picker_->addDiGradeBag3(stone_->tid, stone_->bagId, 1, true);
        removeChildByTag(kStoneTag);
        stone_.reset();
        // The gems stay, so the rate falls back to the one without a stone.
        showRate();
        return;
    }
    // Gems are placed as a set, so dragging out one returns all four, and the stone with them.
    giveBack();
}
