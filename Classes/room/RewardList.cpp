/*
 * Fills a scrolling table with the prizes of the current battle kind and opens a tip for a tapped
 * one. RewardList holds a table with a single cell, and filling that cell creates a Rewards layer,
 * which looks up its item ids by sex and Room::BATTLE_TYPE. The battle kind must therefore be set
 * before the list is built. Rewards does its own hit test, since parts of the cell lie outside the
 * visible window.
 */
#include "room/RewardList.h"

#include "common/EqUtils.h"
#include "common/UiConstants.h"
#include "data/Room.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Stage.h"
#include "items/EQTips.h"

namespace {

constexpr int kPerRow = 4;
constexpr engine::Vec2 kFirstItem{50, 560};
constexpr engine::Vec2 kItemStep{120, -100};
constexpr float kFirstScale = 0.1f;
// The icon pops in: over, under, over, under, then rests.
constexpr struct {
    float seconds, scale;
} kPop[] = {{0.4f, 1.4f}, {0.4f, 0.6f}, {0.3f, 1.3f}, {0.2f, 0.7f}, {0.1f, 1.0f}};
// The preview gives timed equipment a lease of two days in its tip.
constexpr int kTipDays = 2;
constexpr int kTipZ = 1400;
constexpr int kMale = 1;

}  // namespace

Rewards::Rewards(std::vector<int> tids) : tids_(std::move(tids)) {}

Rewards* Rewards::create() {
    std::vector<int> tids;
    for (const DBItemReward& reward : WorldData::getWorld_itemReward(rewardSet(user->getSex(), Room::BATTLE_TYPE))) {
        tids.push_back(reward.tid);
    }
    return create(std::move(tids));
}

// The sets are 1 and 2 for kMale, 3 and 4 for any other value of sex; the odd ones belong to
// kEncounter and the even ones to all other kinds.
int Rewards::rewardSet(int sex, int battleType) {
    const bool male = sex == kMale;
    if (battleType == Room::kEncounter) return male ? 1 : 3;
    return male ? 2 : 4;
}

// Fills rows from the left and then steps down: index 5 is column 1, row 1, so (170, 460). Six
// rows fit the cell's height, with index 23 at (410, 60).
engine::Vec2 Rewards::itemPosition(int index) {
    return kFirstItem + engine::Vec2{kItemStep.x * static_cast<float>(index % kPerRow),
                                     kItemStep.y * static_cast<float>(index / kPerRow)};
}

bool Rewards::init() {
    setSize(kSize);
    for (std::size_t index = 0; index < tids_.size(); ++index) {
        engine::Sprite* const frame = addChild(engine::Sprite::create("room_skill_bg4.png"));
        if (!frame) continue;
        frame->setPosition(itemPosition(static_cast<int>(index)));
        // Stored before the icon is looked up, so an item without a picture still answers a tap
        // with its tip.
        items_[tids_[index]] = frame;
        engine::Sprite* const icon = getEqSprite(tids_[index]);
        if (!icon) continue;
        frame->addChild(icon);
        icon->setPosition(frame->size().center());
        // Starts tiny so that the first step is seen as growing; the five steps take 1.4 seconds
        // and end at full size.
        icon->setScale(kFirstScale);
        std::vector<engine::ActionPtr> steps;
        for (const auto& [seconds, scale] : kPop) steps.push_back(engine::act::scaleTo(seconds, scale));
        icon->runAction(engine::act::sequence(std::move(steps)));
    }
    return true;
}

void Rewards::onEnter() {
    claimTouches(TouchPriority::kMenu);
}

// The cell is 620 high but the table shows 340, so an item can contain the point while it is
// scrolled out of sight. One clipping ancestor that misses the point is enough to refuse it.
bool Rewards::inView(engine::Vec2 world) const {
    for (const engine::Node* above = parent(); above; above = above->parent()) {
        if (above->clipsChildren() && !above->contains(world)) return false;
    }
    return true;
}

bool Rewards::onTouchBegan(const engine::Touch& touch) {
    if (!isShown() || !inView(touch.location)) return false;
    for (const auto& [tid, item] : items_) {
        const engine::Sprite* const sprite = item.get();
        if (!sprite || !sprite->contains(touch.location)) continue;
        // The tip goes to the scene's main layer, where the table's clipping does not cut it.
        engine::Node* const scene = engine::stage().scene() ? engine::stage().scene()->mainLayer() : nullptr;
        if (!scene) return false;
        scene->addChild(EQTips::create(), kTipZ, EQTips::kTag)->initRewardsTips(tid, kTipDays);
        return true;
    }
    return false;
}

RewardList::RewardList()
    : ModalLayer({.priority = TouchPriority::kMenu, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

bool RewardList::init() {
    table_ = addChild(engine::TableView::create(
        kViewSize, {.cellSize = Rewards::kSize,
                    .count = [] { return 1; },
                    .fill = [](engine::Node& cell, int) { cell.addChild(Rewards::create()); }}));
    // The table gets no touch priority of its own; it is handed to driveByHand instead.
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}
