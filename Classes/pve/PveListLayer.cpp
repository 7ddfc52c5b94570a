/*
 * Shows the stages of one campaign block by rank and starts the chosen one. PveLevelList draws the
 * table and reports each selection through its callback, which lands in setContent and refreshes
 * the story, the reward icons and stage_. The buttons go through showContent, which closes the
 * layer, starts stage_ through CampaignStart or switches rank once beforeBossPass allows it. The
 * list reports its first row while it is still being built, so the frames and the icon node must
 * exist before initWithTarget runs.
 */
#include "pve/PveListLayer.h"

#include <set>

#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "room/RoomTools.h"

namespace {

constexpr int kAlpha = 200;
constexpr engine::Size kTableSize{326, 315};
constexpr engine::Size kRowSize{326, 86};
constexpr engine::Vec2 kListAt{-430, -190};
constexpr float kRowTextSize = 32;
constexpr int kRowPictureTag = 1;
constexpr int kRowTextTag = 2;
constexpr engine::Vec2 kCloseAt{440, 262};
constexpr engine::Vec2 kTabsAt{-300, 230};
constexpr float kTabStep = 150;
constexpr engine::Vec2 kStartAt{330, -240};
constexpr engine::Vec2 kFramesAt{96, 40};
constexpr float kFrameStepX = 88;
constexpr float kFrameStepY = 98;
constexpr engine::Size kStoryBox{348, 146};
constexpr engine::Vec2 kStoryAt{226, 170};
constexpr float kStorySize = 30;
constexpr engine::Vec2 kTitleAt{0, 275};
constexpr int kGold = 152;
constexpr int kRanks = 3;

}  // namespace

PveLevelList::PveLevelList(int block, int rank, Callback callback)
    : block_(block), rank_(rank), callback_(std::move(callback)) {}

// Reached stages are counted, then one more is added as the next to play, capped at the size of
// the group. With stages 1 to 5, of which 1 and 2 are reached, this gives 3; with all five
// reached, 5; with no stages, 0.
int PveLevelList::rowCount(const std::map<int, const DBFuBen*>& stages, const std::map<int, int>& reached) {
    int count = 0;
    for (const auto& [fid, stage] : stages) count += reached.contains(fid) ? 1 : 0;
    return std::min(static_cast<int>(stages.size()), count + 1);
}

bool PveLevelList::init() {
    stages_ = WorldData::getWorld_fubenMap(block_, rank_);
    table_ = addChild(engine::TableView::create(
        kTableSize, {.cellSize = kRowSize,
                     .count =
                         [this] {
                             // Read afresh on each request, so a reload picks up progress made
                             // since the list was built.
                             std::map<int, int> reached;
                             for (const auto& [fid, progress] : user->fubenMap) reached[fid] = progress.s;
                             return rowCount(stages_, reached);
                         },
                     .fill =
                         [this](engine::Node& cell, int index) {
                             auto stage = stages_.begin();
                             // Advancing past the end would be undefined, so the step is capped at
                             // the size, and an index out of range leaves the cell empty.
                             std::advance(stage, std::min<std::ptrdiff_t>(index, std::ssize(stages_)));
                             if (stage == stages_.end()) return;
                             const char* const picture = index == selected_ ? "pve_list_2.png" : "pve_list_1.png";
                             if (engine::Sprite* const back =
                                     cell.addChild(engine::Sprite::create(picture), 0, kRowPictureTag)) {
                                 back->setPosition(kRowSize.center());
                             }
                             engine::Label* const name = cell.addChild(
                                 engine::Label::create(stage->second->name, kRowTextSize), 1, kRowTextTag);
                             name->setColor(engine::kBlack);
                             name->setPosition(kRowSize.center());
                         },
                     .tapped = [this](engine::Node&, int index) { select(index); }}));
    // Opening on the first row also makes the first callback, while create is still running.
    select(0);
    return true;
}

void PveLevelList::select(int row) {
    // Set before the reload, because the fill function compares each index with selected_ to
    // choose the highlighted picture.
    selected_ = row;
    table_->reload();
    auto stage = stages_.begin();
    std::advance(stage, std::min<std::ptrdiff_t>(row, std::ssize(stages_)));
    if (stage != stages_.end() && callback_) callback_(*stage->second);
}

void PveLevelList::setList(int rank) {
    rank_ = rank;
    stages_ = WorldData::getWorld_fubenMap(block_, rank_);
    // The old row number means nothing among another rank's stages, so the selection goes back to
    // the top and that rank's first stage is reported at once.
    select(0);
}

PveListLayer::PveListLayer(int block) : ModalLayer({.priority = RoomTools::kWindowPriority}), block_(block) {}

bool PveListLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kAlpha), -1);
    const engine::Vec2 centre = VisibleRect::center();
    for (const char* picture : {"militaryrank_bg.png", "pve_bg.png"}) {
        if (engine::Sprite* const back = addChild(engine::Sprite::create(picture))) back->setPosition(centre);
    }
    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer = menu_->addChild(
            engine::MenuItem::create("close_1.png", "close_2.png", [this] { showContent(kCloseTag); }), 0, kCloseTag)) {
        closer->setPosition(centre + kCloseAt);
    }
    for (int rank = 1; rank <= kRanks; ++rank) {
        const std::string stem = formatText("pve_%d_", rank);
        const int tag = kFirstRankTag + rank - 1;
        if (engine::MenuItem* const tab =
                menu_->addChild(engine::MenuItem::create(stem + "1.png", stem + "2.png", stem + "2.png",
                                                         [this, tag] { showContent(tag); }),
                                0, tag)) {
            tab->setPosition(centre + kTabsAt + engine::Vec2{kTabStep * static_cast<float>(rank - 1), 0});
            // The open rank's tab is the disabled one, as in selectRank. It must be rank 1 here,
            // because initWithTarget builds the list with that rank.
            tab->setEnabled(rank != 1);
        }
    }
    if (engine::MenuItem* const start = menu_->addChild(
            MutiLangUtil::getControlButton(langText("T_START"), FONT_A, 12, engine::kWhite, engine::kBlack,
                                           "room_join_1.png", "room_join_2.png", [this] { showContent(kStartTag); }),
            0, kStartTag)) {
        start->setPosition(centre + kStartAt);
    }
    driveByHand(menu_);
    for (int index = 0; index < kFrames; ++index) {
        engine::Sprite* const frame = addChild(engine::Sprite::create("militaryrank_hk.png"), 1);
        if (frame) {
            // Four frames a row: index 5 stands in column 1 of row 1, 88 to the right of the first
            // frame and 98 below it.
            frame->setPosition(centre + kFramesAt +
                               engine::Vec2{kFrameStepX * static_cast<float>(index % 4),
                                            -kFrameStepY * static_cast<float>(index / 4)});
        }
        // A null frame is kept too, so that setContent finds each frame under its own index.
        frames_.push_back(frame);
    }
    icons_ = addChild(engine::Node::create(), 2);
    initWithTarget(block_);
    return true;
}

// Adds a list and a title without taking earlier ones away, so call it once per layer.
void PveListLayer::initWithTarget(int block) {
    block_ = block;
    list_ = addChild(PveLevelList::create(block, 1, [this](const DBFuBen& stage) { setContent(stage); }), 2);
    list_->setPosition(VisibleRect::center() + kListAt);
    driveByHand(list_->table());
    engine::Label* const title = addChild(engine::Label::create(langText(formatText("PVE_NAME_%d", block)), 15), 3);
    title->setColor({253, 255, 76});
    title->setPosition(VisibleRect::center() + kTitleAt);
}

void PveListLayer::setContent(const DBFuBen& stage) {
    // Only the address is kept, for the start button, so the stage must be a lasting row such as
    // those the list points to, not a temporary.
    stage_ = &stage;
    removeChildByTag(kStoryTag);
    engine::Label* const story =
        addChild(engine::Label::create(stage.content, kStorySize, kStoryBox, engine::HAlign::Left, engine::VAlign::Top),
                 2, kStoryTag);
    story->setColor(engine::kBlack);
    story->setPosition(VisibleRect::center() + kStoryAt);
    icons_->removeAllChildren();
    std::vector<int> shown;
    if (stage.is_boss != 0) {
        std::set<int> seen;
        // This lookup names no difficulty. A tid found in several rows is shown once, in the place
        // it first came: 5, 9, 5 becomes 5, 9.
        for (const DBFuBenReward& reward : WorldData::getWorld_fubenreward(stage.fid, user->getSex())) {
            if (seen.insert(reward.tid).second) shown.push_back(reward.tid);
        }
    } else {
        // An ordinary stage shows only its coins.
        shown.push_back(kGold);
    }
    // Rewards beyond the last frame are dropped, and one whose frame is missing is skipped.
    for (std::size_t index = 0; index < shown.size() && index < frames_.size(); ++index) {
        if (!frames_[index]) continue;
        if (engine::Sprite* const icon =
                icons_->addChild(engine::Sprite::create(formatText("eqs%d.png", shown[index])))) {
            icon->setPosition(frames_[index]->position());
        }
    }
}

bool PveListLayer::beforeBossPass(int block, int rank) {
    if (block == 1 && rank == 1) return true;
    // Ranks run from 1 to 3 within a block and then on into the next block, so the group before
    // (2, 1) is (1, 3) and the one before (2, 3) is (2, 2). Block 1, rank 1 has no group before it
    // and is open.
    const int groupBlock = rank == 1 ? block - 1 : block;
    const int groupRank = rank == 1 ? kRanks : rank - 1;
    for (const auto& [fid, stage] : WorldData::getWorld_fubenMap(groupBlock, groupRank)) {
        // An entry in fubenMap is enough, whatever its stars. A group without a boss stage yields
        // false.
        if (stage->is_boss != 0 && user->fubenMap.contains(fid)) return true;
    }
    return false;
}

void PveListLayer::selectRank(int rank) {
    rank_ = rank;
    for (int each = 1; each <= kRanks; ++each) {
        if (engine::MenuItem* const tab = menu_->childByTag<engine::MenuItem>(kFirstRankTag + each - 1)) {
            tab->setEnabled(each != rank);
        }
    }
    if (list_) list_->setList(rank);
}

void PveListLayer::showContent(int tag) {
    startMusic(Sound::kClick);
    // Returns at once, since removal may destroy the layer.
    if (tag == kCloseTag) return removeFromParent();
    if (tag == kStartTag) {
        // Difficulty 0 makes CampaignStart leave Room::PVE_LEVEL as it is. Without a chosen stage
        // the tap has no effect beyond the click.
        if (stage_) start_.start(*stage_, 0, "PveListLayer::showContent");
        return;
    }
    // Tags 201 to 203 give ranks 1 to 3; other tags are ignored.
    const int rank = tag - kFirstRankTag + 1;
    if (rank < 1 || rank > kRanks) return;
    // Rank 1 skips the boss check, so only ranks 2 and 3 can be refused, each with its own
    // message.
    if (rank == 1 || beforeBossPass(block_, rank)) return selectRank(rank);
    RoomTools::showText(this, rank == 2 ? "PVE_ERROR_1" : "PVE_ERROR_2");
}
