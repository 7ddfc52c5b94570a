/*
 * Draws the task window with its mission and achievement tabs and claims mission rewards from the
 * hall server. Choosing a row in the mission list fills the detail labels and tells the panel, two
 * parents up, whether to show the claim button. A claim sends the list's current mission id; its
 * reply, on time or late, ends in `getRewardsOver`, which changes the global `user`, rebuilds the
 * list and shows a toast. The list takes its rows from `user->missionMap` at every reload, so the
 * user must be updated before the list is.
 */
#include "task/TaskPanel.h"

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/ErrorText.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "items/EQTips.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"
#include "socket/ErrorLogin.h"
#include "task/AchieveList.h"

namespace {

constexpr int kShadeOpacity = 200;
constexpr int kMissionLayerTag = 45;
constexpr int kClaimTag = 1;
constexpr float kReplyDelay = 0.1f;
constexpr float kOverlaySeconds = 30;
constexpr int kNoticeZ = 50;
constexpr float kToastSize = 40;
constexpr int kRewardBag = 3;
constexpr int kBothSexes = 2;
// Task states that only this window sets or reads.
constexpr int kMissionUnlisted = 5;
constexpr int kLastTimedType = 6;
constexpr std::size_t kLongestLine = 19;
constexpr float kStampRoom = 40;
constexpr engine::Size kTable{260, 400};
constexpr engine::Size kCell{254, 76};
// These three arrays run in parallel: the index is the reward slot, so frame 205, icon 202 and
// count 302 belong to the second reward. `clearDetails` and the touch test find the nodes again by
// these tags.
constexpr int kFrameTags[] = {204, 205};
constexpr int kIconTags[] = {201, 202};
constexpr int kCountTags[] = {301, 302};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Color kGrey{100, 100, 100};
// Where the hidden tab's layer is moved, so that position tests on touches do not meet its nodes
// under the visible tab.
constexpr engine::Vec2 kOut{0, 1000};
// Offsets from the visible centre.
// On the panel's corner at either screen width, where the first-play guide points.
constexpr engine::Vec2 kCloseAt{440, 250};
constexpr engine::Vec2 kMissionTabAt{-330, 236};
constexpr engine::Vec2 kAchievementTabAt{-170, 236};
constexpr engine::Vec2 kTitleAt{120, 258};
constexpr engine::Vec2 kListAt{-420, -220};
constexpr engine::Vec2 kUpperPanelAt{150, 70};
constexpr engine::Vec2 kLowerPanelAt{150, -150};
// Right of the gold and experience line, below the rewards.
constexpr engine::Vec2 kClaimAt{330, -200};
constexpr engine::Vec2 kTypeListAt{-420, -220};
constexpr engine::Vec2 kAchieveListAt{-140, -192};
// The reward lines stand between the reward card's left edge and the claim button, and the headings within their
// cards: long translations are set smaller there.
constexpr engine::Size kRewardLine{150, 30};
constexpr engine::Size kHeading{150, 36};

// False for an id of 0 or below, for an item that is not in the tables and for one made for the
// other sex. A mission can thus carry one reward for each sex, and the player sees only the
// fitting one. A true result also promises that the item exists, which the toast relies on.
bool rewardCounts(int tid) {
    const Item* item = tid > 0 ? WorldData::getWorld_item(tid) : nullptr;
    return item && (item->sex == user->getSex() || item->sex == kBothSexes);
}

std::string countText(int tid, int num) {
    const Item* item = WorldData::getWorld_item(tid);
    // For item types up to 6 the number is a count of days: 7 becomes "X7" and the word for days.
    // For other types, and for an unknown item, it stays a plain "X7".
    std::string text =
        item && item->type <= kLastTimedType ? formatText("X%d %s", num, langText("BAG_DAY")) : formatText("X%d", num);
    return text;
}

std::string capped(std::string text) {
    if (text.size() > kLongestLine) text.resize(kLongestLine);
    return text;
}

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Color colour, engine::Vec2 at,
                       engine::Size box = {}, engine::HAlign align = engine::HAlign::Center) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, align, engine::VAlign::Center), 3);
    label->setColor(colour);
    if (box.width > 0) label->setMaxWidth(box.width);
    label->setPosition(at);
    return label;
}

}  // namespace

// Puts each finished mission at the front and each open one at the back, leaving out claimed and
// unlisted ones. If 1 to 4 are visited in order and 2 and 4 are finished, the result is 4, 2, 1,
// 3: finished missions come out in reverse order, open ones in the order visited.
std::vector<int> ListViewTestLayer::displayList() {
    std::vector<int> ids;
    for (const auto& [id, mission] : user->missionMap) {
        if (mission.state == UserMission::kComplete) {
            ids.insert(ids.begin(), id);
        } else if (mission.state != UserMission::kClaimed && mission.state != kMissionUnlisted) {
            ids.push_back(id);
        }
    }
    return ids;
}

ListViewTestLayer::ListViewTestLayer()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = true, .forwardsMoves = true}) {}

bool ListViewTestLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    const engine::Vec2 origin = centre + kListAt;
    // The offsets are given from the visible centre, but this layer itself stands at `kListAt`, so
    // that shift is taken off again. {150, 120} becomes {570, 340} inside the layer, whatever the
    // screen size.
    const auto local = [&](engine::Vec2 offset) { return centre + offset - origin; };
    table_ = addChild(
        engine::TableView::create(kTable, {.cellSize = kCell,
                                           .count =
                                               [this] {
                                                   // Rebuilding the ids whenever the table asks for its
                                                   // count keeps `fillCell` from using an index or an
                                                   // id that has left the mission map.
                                                   shown_ = displayList();
                                                   return static_cast<int>(shown_.size());
                                               },
                                           .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                                           .tapped =
                                               [this](engine::Node&, int index) {
                                                   // The order matters: the details are read from
                                                   // `shown_` as it was when tapped, before the reload
                                                   // rebuilds it, and the reload needs the new
                                                   // `selected_` to pick each cell's picture.
                                                   selected_ = index;
                                                   showMissionInfo(index);
                                                   table_->reload();
                                               }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    goal_ = addText(this, "", 24, engine::kBlack, local({150, 120}), {520, 60}, engine::HAlign::Left);
    description_ = addText(this, "", 22, engine::kBlack, local({150, 20}), {520, 90}, engine::HAlign::Left);
    gold_ = addText(this, "", 24, engine::kBlack, local({-40, -205}), kRewardLine);
    exp_ = addText(this, "", 24, engine::kBlack, local({130, -205}), kRewardLine);
    // The layer has no parent yet, so this fills the labels but cannot reach the claim button; the
    // panel calls `reloadView` again once everything is in place.
    reloadView();
    return true;
}

// Goes back to the first row, because an index kept from the old order could now mean another
// mission. Finished missions come first, so the next reward to claim is selected at once.
void ListViewTestLayer::reloadView() {
    shown_ = displayList();
    selected_ = 0;
    table_->reload();
    showMissionInfo(0);
}

void ListViewTestLayer::fillCell(engine::Node& cell, int index) {
    const int id = shown_.at(static_cast<std::size_t>(index));
    // `at` throws for an id that is gone, so whoever erases a mission must reload the table
    // afterwards, as `getRewardsOver` does.
    const UserMission& mission = user->missionMap.at(id);
    engine::Sprite* const back =
        cell.addChild(engine::Sprite::create(index == selected_ ? "task_select_2.png" : "task_select_1.png"), 1, 1);
    if (!back) return;
    back->setPosition({kCell.width / 2, kCell.height / 2});
    const DBMission* row = WorldData::getWorld_mission(id);
    // A done task's name makes room for its stamp.
    const bool done = mission.state == UserMission::kComplete;
    // A mission without a table row shows its id as its name. A finished one is moved 40 to the
    // left and narrowed from 200 to 150 to clear the stamp.
    addText(back, row ? row->mission_name : formatText("%d", id), 28, engine::kBlack,
            {back->width() / 2 - (done ? kStampRoom : 0), back->height() / 2}, {done ? 150.0F : 200.0F, 0});
    if (done) {
        if (engine::Sprite* const done = back->addChild(MutiLangUtil::getSpriteByLanguageType("DONE"), 4))
            done->setPosition({back->width() / 2 + 80, back->height() / 2});
    }
    if (mission.daily == 1) {
        if (engine::Sprite* const daily = back->addChild(MutiLangUtil::getSpriteByLanguageType("daily"), 4))
            daily->setPosition({34, 65});
    }
}

// The reward nodes are added anew for each mission, so the old ones must go first or they would
// pile up under the same tags and stay visible for a mission with fewer rewards.
void ListViewTestLayer::clearDetails() {
    for (engine::Label* const label : {goal_, description_, gold_, exp_}) label->setText("");
    for (const int tags : {0, 1}) {
        removeChildByTag(kFrameTags[tags]);
        removeChildByTag(kIconTags[tags]);
        removeChildByTag(kCountTags[tags]);
    }
}

void ListViewTestLayer::showMissionInfo(int index) {
    clearDetails();
    // The list sits in the mission layer and that layer in the panel, hence two steps up. Another
    // node put in between would make the cast fail, and the claim button would no longer follow
    // the selection.
    auto* const panel = dynamic_cast<TaskPanel*>(parent() ? parent()->parent() : nullptr);
    if (shown_.empty() || index < 0 || index >= static_cast<int>(shown_.size())) {
        // 0 stands for no mission. An empty list ends here with cleared details and a hidden claim
        // button.
        missionId_ = 0;
        if (panel) panel->showClaim(false);
        return;
    }
    missionId_ = shown_[static_cast<std::size_t>(index)];
    const DBMission* row = WorldData::getWorld_mission(missionId_);
    if (panel) panel->showClaim(user->missionMap.at(missionId_).state == UserMission::kComplete);
    if (!row) return;
    goal_->setText(row->mission_complete);
    description_->setText(row->mission_content);
    gold_->setText(capped(formatText("%s %d", langText("MISSION_GCOIN"), row->money)));
    exp_->setText(capped(formatText("%s: %d", langText("MISSION_EXP"), row->exp)));
    // Only fitting rewards get a slot, without gaps: when the first does not count, the second
    // takes slot 0. `onTouchBegan` repeats this filter, and the two must stay alike or a tap would
    // open the tips of the wrong item.
    std::vector<std::pair<int, int>> rewards;
    for (const auto& [tid, num] : {std::pair{row->reward1, row->reward1_num}, {row->reward2, row->reward2_num}}) {
        if (rewardCounts(tid)) rewards.emplace_back(tid, num);
    }
    const engine::Vec2 centre = VisibleRect::center();
    const engine::Vec2 origin = centre + kListAt;
    for (std::size_t slot = 0; slot < rewards.size(); ++slot) {
        // Two rewards stand at 20 and 220; a single one takes the middle, 120.
        const float x = rewards.size() == 1 ? 120 : (slot == 0 ? 20 : 220);
        const engine::Vec2 at = centre + engine::Vec2{x, -120} - origin;
        engine::Sprite* const frame = addChild(engine::Sprite::create("task_bw.png"), 2, kFrameTags[slot]);
        if (frame) frame->setPosition(at);
        if (engine::Sprite* const icon = addChild(getEqSprite(rewards[slot].first), 3, kIconTags[slot])) {
            icon->setScale(0.8f);
            icon->setPosition(at);
        }
        addText(this, capped(countText(rewards[slot].first, rewards[slot].second)), 32, engine::kBlack,
                at + engine::Vec2{110, 0})
            ->setTag(kCountTags[slot]);
    }
}

// Looks at the reward frames before the base class gets the touch. A tap on one opens the item's
// tips and is used up here; anything else, or a frame whose mission has no row, goes on to the
// normal handling.
bool ListViewTestLayer::onTouchBegan(const engine::Touch& touch) {
    for (const int slot : {0, 1}) {
        engine::Node* const frame = childByTag(kFrameTags[slot]);
        if (!frame || !frame->contains(touch.location)) continue;
        const DBMission* row = WorldData::getWorld_mission(missionId_);
        if (!row) break;
        // Built again from the row, since only the mission id is kept between calls.
        std::vector<std::pair<int, int>> rewards;
        for (const auto& [tid, num] : {std::pair{row->reward1, row->reward1_num}, {row->reward2, row->reward2_num}}) {
            if (rewardCounts(tid)) rewards.emplace_back(tid, num);
        }
        if (static_cast<std::size_t>(slot) >= rewards.size()) break;
        // The tips go on the panel, above its layers and the busy overlay at 30 but below notices
        // at 50. With no such ancestor the list holds them itself.
        engine::Node* const window = parent() && parent()->parent() ? parent()->parent() : this;
        EQTips* const tips = window->addChild(EQTips::create(), 40);
        tips->initRewardsTips(rewards[slot].first, rewards[slot].second);
        return true;
    }
    return ModalLayer::onTouchBegan(touch);
}

TaskPanel::TaskPanel() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool TaskPanel::init() {
    createView();
    const engine::Size size = VisibleRect::getVisibleRect().size();
    achievementLayer_ = addChild(createAchievementLayer(size), 1);
    missionLayer_ = addChild(createMissionLayer(size), 1, kMissionLayerTag);
    // The first reload with the list under the panel: only now can `showMissionInfo` find the
    // panel and show the claim button for a finished first mission.
    list_->reloadView();
    // Needs the title from `createView` and both layers, which it uses without a check, so it
    // comes after them.
    showTab(true);
    // The first-play guide may be at a step of another window; its icon is shown here only when
    // the step's key starts with "task-".
    const FreshHelpEntity step = FreshHelp::getEntityByStep(freshHelpStep);
    if (step.key.starts_with("task-")) FreshHelp::showIcon(this, step.id, step.key);
    return true;
}

void TaskPanel::createView() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -2);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg"), -1))
        back->setPosition(centre);
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("task_panel_960.png")))
        panel->setPosition(centre);
    missionTab_ = addChild(engine::Sprite::create("task_choose_b_2.png"), 2);
    if (missionTab_) missionTab_->setPosition(centre + kMissionTabAt);
    achievementTab_ = addChild(engine::Sprite::create("achie_choose_b_2.png"), 2);
    if (achievementTab_) achievementTab_->setPosition(centre + kAchievementTabAt);
    title_ = addText(this, langText("MISSION_QUESTS"), 25, kTitleColour, centre + kTitleAt);
    title_->setOutline(2, engine::kBlack);

    engine::Menu* const closeMenu = addChild(engine::Menu::create(), 5);
    closeMenu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            closeMenu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { closeLayer(); })))
        closer->setPosition(centre + kCloseAt);
    driveByHand(closeMenu);
}

engine::Node* TaskPanel::createAchievementLayer(engine::Size size) {
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    engine::Node* const layer = engine::Layer::create();
    layer->addChild(AchieTypeList::create())->setPosition(VisibleRect::leftBottom() + centre + kTypeListAt);
    // Both lists must share this layer, and the achievement list must carry its tag, because the
    // type list looks for it among its parent's children.
    layer->addChild(AchieveList::create(), 0, AchieveList::kTag)
        ->setPosition(VisibleRect::leftBottom() + centre + kAchieveListAt);
    return layer;
}

engine::Node* TaskPanel::createMissionLayer(engine::Size size) {
    const engine::Vec2 centre = VisibleRect::leftBottom() + engine::Vec2{size.width / 2, size.height / 2};
    engine::Node* const layer = engine::Layer::create();
    if (engine::Sprite* const upper = layer->addChild(engine::Sprite::create("task_down_panel_1.png")))
        upper->setPosition(centre + kUpperPanelAt);
    if (engine::Sprite* const lower = layer->addChild(engine::Sprite::create("task_down_panel_2.png")))
        lower->setPosition(centre + kLowerPanelAt);
    addText(layer, langText("MISSION_TARGET"), 26, engine::kBlack, centre + engine::Vec2{-60, 160}, kHeading);
    addText(layer, langText("MISSION_DESCRIPTION"), 26, engine::kBlack, centre + engine::Vec2{-60, 70}, kHeading);
    addText(layer, langText("MISSION_REWARDS"), 26, engine::kBlack, centre + engine::Vec2{-60, -80}, kHeading);
    engine::Menu* const claimMenu = layer->addChild(engine::Menu::create(), 5, kClaimTag);
    claimMenu->setPosition({0, 0});
    if ((claim_ = claimMenu->addChild(
             MutiLangUtil::getControlButton(langText("MISSION_GET_REWARDS"), FONT_A, 16, engine::kWhite, engine::kBlack,
                                            "button_1_214_74.png", "button_2_214_74.png", [this] { getRewards(); }),
             0, kClaimTag))) {
        claim_->setPosition(centre + kClaimAt);
        // Stays hidden until the mission list reports a finished mission through `showClaim`.
        claim_->setVisible(false);
    }
    driveByHand(claimMenu);
    list_ = layer->addChild(ListViewTestLayer::create(), 2, ListViewTestLayer::kTag);
    list_->setPosition(centre + kListAt);
    return layer;
}

void TaskPanel::showClaim(bool shown) {
    if (claim_) claim_->setVisible(shown);
}

void TaskPanel::showTab(bool missions) {
    if (missionTab_) missionTab_->setColor(missions ? engine::kWhite : kGrey);
    if (achievementTab_) achievementTab_->setColor(missions ? kGrey : engine::kWhite);
    // Visibility and position change together for both layers, so exactly one is visible at its
    // normal place and the other is hidden and moved away.
    missionLayer_->setVisible(missions);
    missionLayer_->setPosition(missions ? engine::Vec2{} : kOut);
    achievementLayer_->setVisible(!missions);
    achievementLayer_->setPosition(missions ? kOut : engine::Vec2{});
    title_->setText(langText(missions ? "MISSION_QUESTS" : "ACHIE_ACHIEVEMENTS"));
}

bool TaskPanel::onTouchBegan(const engine::Touch& touch) {
    // The tabs are plain sprites without a touch handler of their own, so they are tested here
    // before the base class. A tap on the tab already open plays the click and sets the same state
    // again.
    for (const auto& [tab, missions] : {std::pair{missionTab_, true}, {achievementTab_, false}}) {
        if (tab && tab->contains(touch.location)) {
            startMusic(Sound::kClick);
            showTab(missions);
            return true;
        }
    }
    return ModalLayer::onTouchBegan(touch);
}

void TaskPanel::getRewards() {
    // The id is taken now and travels with the request, because the selection may have changed by
    // the time the reply comes.
    const int missionId = list_->getMissionId();
    const DBMission* row = WorldData::getWorld_mission(missionId);
    if (!row) return;
    // Whatever the reward, the check looks at the third bag.
    if ((row->reward1 > 0 || row->reward2 > 0) && user->bagIsFull(kRewardBag)) {
        DialogUtils::showPopArticle(this, status::kBagFull, kToastSize, kNoticeZ, engine::kNoTag);
        return;
    }
    // Added before the request goes out, because `getRewardsOver` removes it by its tag whatever
    // the outcome.
    addChild(Progress::create(), 30, SharedTag::kBusyOverlay);
    // Normal and late replies take the same path, so a reward granted after the wait has run out
    // is still entered for the player.
    request_.send(
        HttpServer::Hall, "/hall/getMissionRewards.do", {{"missionId", missionId}},
        [this, missionId](const HttpPostJsonObject& reply) { getRewards_back(reply, missionId); },
        {.timeout = kOverlaySeconds,
         .delay = kReplyDelay,
         .onLateReply = [this, missionId](const HttpPostJsonObject& reply) { getRewards_back(reply, missionId); }});
}

void TaskPanel::getRewards_back(const HttpPostJsonObject& reply, int missionId) {
    // `getRewardsOver` takes no arguments and reads both members, so they must be set together
    // before it is called.
    claimed_ = reply;
    claiming_ = missionId;
    getRewardsOver();
}

void TaskPanel::getRewardsOver() {
    removeChildByTag(SharedTag::kBusyOverlay);
    const HttpPostJsonObject& reply = claimed_;
    const int missionId = claiming_;
    const int code = reply.get_msg();
    // A timeout says nothing about the claim itself, so only the overlay goes and the mission
    // stays as it is; a late reply can still settle it.
    if (code == status::kTimeout) return;
    if (code != status::kOk) {
        // After a session error no further claim can work, so the dialog leads to the login scene.
        // Other errors show a short notice, and the mission remains in the list.
        if (status::isSessionError(code)) {
            DialogUtils::showErrorDialog(
                this, errorText(code), [] { ErrorLogin::jumpToLoginScene(); }, false, kNoticeZ, kNoticeZ);
        } else {
            DialogUtils::showPopArticle(this, code, kToastSize, kNoticeZ, engine::kNoTag);
        }
        return;
    }
    saveUserInfo(reply.get_data());
    FreshHelp::checkComplete(this, "task-rewards", this, "task-close");
    const DBMission* row = WorldData::getWorld_mission(missionId);
    const auto held = user->missionMap.find(missionId);
    if (held != user->missionMap.end()) {
        held->second.state = UserMission::kClaimed;
        // Daily missions stay in the map as claimed, a state `displayList` leaves out; others are
        // erased. Either way the row is gone at the `reloadView` below, which therefore has to
        // come after this.
        if (held->second.daily != 1) user->missionMap.erase(held);
    }
    list_->reloadView();
    if (!row) return;
    // Only this reply's level-up sets the experience outright.
    const bool levelledUp = json::getInt(json::getObject(reply.get_data(), "am"), "l") > 0;
    // Without a level-up the reward is added here: 90 and a reward of 30 give 120. After a
    // level-up the reply has already set the experience, and adding the reward would count it
    // twice. The money is added in both cases.
    if (!levelledUp) user->setExp(user->getExp() + row->exp);
    user->setMoney1(user->getMoney1() + row->money);
    std::string toast = formatText("%s %d %s, %d %s", langText("MISSION_GETREWARDS"), row->exp, langText("MISSION_EXP"),
                                   row->money, langText("BAG_COINS"));
    for (const auto& [tid, num] : {std::pair{row->reward1, row->reward1_num}, {row->reward2, row->reward2_num}}) {
        if (!rewardCounts(tid)) continue;
        // Not checked for null, because `rewardCounts` has just found the same item.
        const Item* item = WorldData::getWorld_item(tid);
        // An item of type 6 or below with 7 as its number ends in "X 7" and the word for days;
        // other types end in the bare number.
        toast += formatText(" ,%s ", langText("MISSION_AND")) + item->name + " X " +
                 (item->type <= kLastTimedType ? formatText("%d %s", num, langText("BAG_DAY")) : formatText("%d", num));
    }
    // Over the window's layers, or its panels would hide it.
    DialogUtils::showPopArticle(this, toast, kToastSize, kNoticeZ, engine::kNoTag);
}

void TaskPanel::closeLayer() {
    // The guide step is completed and the hall told to look at the guide again while the panel is
    // still in the scene. Removal comes last, since the panel may not outlive it.
    FreshHelp::checkComplete(this, "task-close", nullptr, "", true);
    engine::notify("HallMenu::checkFreshShow");
    removeFromParent();
}
