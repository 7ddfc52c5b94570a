// The display half of the battle layer: life panels, hearts, status icons, off-screen markers and the turn order.
#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/BattleUILayer.h"
#include "common/Fonts.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr float kPanelX = 146;
constexpr float kPanelTop = 60;
constexpr float kPanelStep = 65;
constexpr float kBarWidth = 92;
constexpr float kBarHeight = 10;
constexpr float kBarLeft = 80;
constexpr float kBarY = 14;
constexpr float kNameFont = 20;
constexpr float kPanelNameWidth = 100;
constexpr engine::Size kNameBox{180, 26};
// Only battle types above this number get hearts.
constexpr int kFirstTeamKind = 3;
constexpr float kHeartY = 24;
constexpr float kIconStep = 28;
constexpr float kIconX = 13;
constexpr float kIconY = -13;
constexpr int kTipTextTag = 668;
constexpr int kTipOutlineTag = 669;
constexpr float kTipFont = 30;
constexpr float kTipSeconds = 3.9F;
constexpr engine::Color kTipColor{253, 255, 76};
constexpr float kMarkerFont = 24;
constexpr float kMarkerNameWidth = 150;
constexpr float kMarkerEdge = 20;
constexpr float kMarkerTop = 10;
constexpr float kMarkerBottom = 80;
constexpr float kMarkerSeconds = 0.05F;
constexpr int kArrowTag = 100;
constexpr int kMarkerNameTag = 101;
constexpr float kTurnTop = 100;
constexpr float kTurnRowHeight = 26;
constexpr float kTurnNameWidth = 90;
constexpr float kVipVitality = 230;
constexpr float kVitality = 200;
constexpr float kMostPercent = 99.99F;
constexpr float kBarSeconds = 0.1F;
// Lets updateVitBar find and stop the fill animation that is still running.
constexpr int kBarActionTag = 41;
constexpr engine::Color kRed{220, 40, 40};
constexpr engine::Color kBlue{40, 90, 220};

// The text is shortened to the given width first; the box is a fixed 180 wide, so the width limits
// the text and not the label.
engine::Label* nameLabel(const std::string& nickName, float width) {
    engine::Label* name = engine::Label::create(StringUtils::getShortestString(nickName, kNameFont, width), kNameFont,
                                                kNameBox, engine::HAlign::Left);
    name->setColor(engine::kBlack);
    return name;
}

}  // namespace

bool BattleUILayer::isAllyUid(int uid) const {
    // A uid that is not in the battle counts as no ally.
    const auto found = battleUserMap.find(uid);
    return found != battleUserMap.end() && scene_.isAlly(found->second->getFlag());
}

void BattleUILayer::initLifeUI() {
    const engine::Vec2 top = VisibleRect::top();
    // The sides are counted apart, so each column fills from its own top whatever order the map
    // gives. Rows lie 60, 125 and 190 below the top edge, allies to the left and the others to the
    // right.
    int allies = 0;
    int enemies = 0;
    for (const auto& [uid, sprite] : battleUserMap) {
        const BattleUserEntity& record = sprite->record();
        engine::Sprite* box = engine::Sprite::create("b_ui_open.png");
        if (!box) continue;
        const float middle = box->height() / 2;
        if (engine::Sprite* sex =
                box->addChild(engine::Sprite::create(record.sex == 1 ? "b_ui_boy.png" : "b_ui_girl.png"))) {
            sex->setPosition({24, middle});
        }
        if (engine::Sprite* wing = box->addChild(engine::Sprite::create("b_ui_wing.png"))) {
            wing->setPosition({60, middle + 6});
        }
        const int level = std::max(0, record.level);
        const auto digit = [&](int value, float x) {
            if (engine::Sprite* shown =
                    box->addChild(engine::Sprite::create("b_ui_" + std::to_string(value) + ".png"))) {
                shown->setPosition({x, middle - 2});
            }
        };
        // Level 12 is drawn as 1 at 56 and 2 at 66, while a single digit stands between them at
        // 60. A negative level has already become 0.
        if (level > 9) {
            digit(level / 10 % 10, 56);
            digit(level % 10, 66);
        } else {
            digit(level, 60);
        }
        const bool ally = scene_.isAlly(record.flag);
        int& row = ally ? allies : enemies;
        box->setPosition(
            {top.x + (ally ? -kPanelX : kPanelX), top.y - kPanelTop - kPanelStep * static_cast<float>(row)});
        ++row;
        if (engine::Sprite* bar =
                box->addChild(engine::Sprite::create(ally ? "b_ui_redblood.png" : "b_ui_blueblood.png"))) {
            // Only the height lasts: updateBloodBar sets x again from the life.
            bar->setPosition({124, kBarY});
            lifeBars_[uid] = bar;
        }
        engine::Label* name = box->addChild(nameLabel(record.nickName, kPanelNameWidth));
        // The 180-wide box is centred here, so the left-aligned name starts at 80, in line with
        // the left end of the life bar.
        name->setPosition({170, 28});
        panels_[uid] = addChild(box);
        // Comes after the bar is stored in lifeBars_, since the update looks it up by uid.
        updateBloodBar(uid, record.currentLife, record.lifeLimit);
    }
    if (Room::BATTLE_TYPE > kFirstTeamKind) {
        const auto heart = [&](std::vector<engine::Sprite*>& side, float x) {
            if (engine::Sprite* shown = addChild(engine::Sprite::create("b_ui_heart.png"))) {
                shown->setPosition({top.x + x, top.y - kHeartY});
                side.push_back(shown);
            }
        };
        // The order decides which heart goes first, because updateLifeBar takes the last one
        // added: the ally side loses the heart at -188 before the one at -218, the other side 104
        // before 74.
        heart(allyHearts_, -218);
        heart(allyHearts_, -188);
        heart(enemyHearts_, 74);
        heart(enemyHearts_, 104);
    }
    lockUi();
}

void BattleUILayer::updateBloodBar(int uid, int life, int limit) {
    engine::Sprite* const bar = lifeBar(uid);
    if (!bar) return;
    // A limit of 0 would divide by nothing: such a bar shows empty.
    const int width =
        limit > 0 ? std::clamp(life * static_cast<int>(kBarWidth) / limit, 0, static_cast<int>(kBarWidth)) : 0;
    // The bar is cropped, not scaled. A life of 50 out of 200 gives 50 * 92 / 200 = 23 pixels, and
    // the clamp keeps life below 0 or above the limit within 0 to 92.
    bar->setPart({0, 0, static_cast<float>(width), kBarHeight});
    // The bar is placed by its middle, so it moves by half its width to hold the left end at 80: a
    // width of 23 puts it at 91, the full 92 at 126.
    bar->setPosition({static_cast<float>(width / 2) + kBarLeft, bar->position().y});
}

void BattleUILayer::updateLifeBar(bool ally) {
    std::vector<engine::Sprite*>& side = ally ? allyHearts_ : enemyHearts_;
    // Battle types without hearts leave both sides empty, and a side may have lost all of its own.
    if (side.empty()) return;
    side.back()->removeFromParent();
    side.pop_back();
}

engine::Sprite* BattleUILayer::statusIcon(int uid, int id) const {
    const auto icons = statusIcons_.find(uid);
    return icons == statusIcons_.end() ? nullptr : find(icons->second, id);
}

void BattleUILayer::addNirvanaEffect(int id, int uid) {
    engine::Sprite* const box = panel(uid);
    std::map<int, engine::Sprite*>& icons = statusIcons_[uid];
    const std::string picture = "bullte_effect_" + std::to_string(id) + ".png";
    // An effect has at most one icon per combatant, and one without a picture file is passed over
    // silently.
    if (!box || icons.contains(id) || !engine::files::exists(picture)) return;
    engine::Sprite* icon = box->addChild(engine::Sprite::create(picture));
    if (!icon) return;
    // The place follows from the number of icons already there: the first stands at 13, the second
    // at 41, the third at 69.
    icon->setPosition({kIconStep * static_cast<float>(icons.size()) + kIconX, kIconY});
    icons[id] = icon;
}

void BattleUILayer::removeNirvanaEffect(int id, int uid) {
    const auto icons = statusIcons_.find(uid);
    if (icons == statusIcons_.end()) return;
    const auto icon = icons->second.find(id);
    if (icon == icons->second.end()) return;
    // The sprite leaves the panel before its entry goes, because the map holds the only pointer
    // kept here to find it by.
    icon->second->removeFromParent();
    icons->second.erase(icon);
}

void BattleUILayer::removeAllNirvanaEffect(int uid) {
    const auto icons = statusIcons_.find(uid);
    if (icons == statusIcons_.end()) return;
    // The loop only detaches the sprites; the whole entry is erased after it, so no iterator is
    // invalidated and the next icon starts again at 13.
    for (const auto& [id, icon] : icons->second) icon->removeFromParent();
    statusIcons_.erase(icons);
}

void BattleUILayer::showNirvanaEffectTips(int id, int uid) {
    // Tips are for the player's own combatant; effects on others show as icons only.
    if (!user || uid != user->uid) return;
    // A tip still on screen uses the same two tags, so it has to go before the new pair is added.
    removeNirvanaEffectTips();
    const auto text = langValueMap.find("BATTLE_UI_NIRVANA_EFFECT_" + std::to_string(id));
    engine::Label* tip = engine::Label::create(text == langValueMap.end() ? std::string() : text->second, kTipFont);
    tip->setColor(kTipColor);
    engine::Node* outline = Fonts::createStroke(tip, 3, engine::kBlack);
    const engine::Vec2 at{VisibleRect::center().x, VisibleRect::center().y - 35};
    // The outline is added first, so that at equal depth the text is drawn over it. Each node
    // needs its own action, as runAction takes ownership of the one it is given.
    for (engine::Node* shown : {outline, static_cast<engine::Node*>(tip)}) {
        if (!shown) continue;
        shown->setPosition(at);
        addChild(shown, 0, shown == tip ? kTipTextTag : kTipOutlineTag);
        shown->runAction(getNirvanaEffectActions());
    }
    scheduleOnce(&BattleUILayer::removeNirvanaEffectTips, kTipSeconds);
}

std::unique_ptr<engine::Action> BattleUILayer::getNirvanaEffectActions() {
    // Grows, shrinks and settles at normal size in 0.95 seconds, well inside the 3.9 seconds that
    // the tip stays.
    return engine::act::sequence(engine::act::scaleTo(0.5F, 1.3F), engine::act::scaleTo(0.3F, 0.7F),
                                 engine::act::scaleTo(0.15F, 1.0F));
}

void BattleUILayer::removeNirvanaEffectTips() {
    removeChildByTag(kTipTextTag);
    removeChildByTag(kTipOutlineTag);
}

void BattleUILayer::initRoleUiPoint() {
    for (const auto& [uid, sprite] : battleUserMap) {
        const bool ally = scene_.isAlly(sprite->getFlag());
        // The arrow and the name share a holder so that they move together while checkRolePosition
        // turns the arrow alone and the name stays upright.
        engine::Node* holder = addChild(engine::Node::create());
        if (engine::Sprite* arrow = engine::Sprite::create(ally ? "b_ui_red.png" : "b_ui_blue.png")) {
            holder->addChild(arrow, 0, kArrowTag);
        }
        engine::Label* name = holder->addChild(
            engine::Label::create(
                StringUtils::getShortestString(sprite->record().nickName, kMarkerFont, kMarkerNameWidth), kMarkerFont),
            0, kMarkerNameTag);
        name->setColor(ally ? kRed : kBlue);
        name->setPosition({0, -25});
        // Hidden until checkRolePosition finds its combatant outside the window.
        holder->setVisible(false);
        markers_[uid] = holder;
    }
    const engine::Rect seen = VisibleRect::getVisibleRect();
    window_ = {seen.width, seen.height};
    schedule(&BattleUILayer::checkRolePosition, kMarkerSeconds);
}

void BattleUILayer::checkRolePosition() {
    const float w = window_.width;
    const float h = window_.height;
    for (const auto& [uid, holder] : markers_) {
        const auto found = battleUserMap.find(uid);
        // The combatant may have left the battle or the scene while its marker remains; this also
        // guards the use of parent() below.
        if (found == battleUserMap.end() || !found->second->parent()) {
            holder->setVisible(false);
            continue;
        }
        // The map can pan and zoom, so the position is turned into world coordinates before it is
        // compared with the window.
        const engine::Vec2 p = found->second->parent()->toWorld(found->second->position());
        // Serves combatants beyond a side edge, which are tested first. One that is also above or
        // below the window gets its marker in that corner, 10 under the top or 80 over the bottom.
        const float edgeY = p.y > h ? h - kMarkerTop : p.y < 0 ? kMarkerBottom : p.y;
        // Without rotation the arrow serves a combatant below the window, which is why that case
        // sets no angle.
        float angle = 0;
        engine::Vec2 at;
        if (p.x > w) {
            angle = -90;
            at = {w - kMarkerEdge, edgeY};
        } else if (p.x <= 0) {
            angle = 90;
            at = {kMarkerEdge, edgeY};
        } else if (p.y > h) {
            angle = 180;
            at = {p.x, h - kMarkerTop};
        } else if (p.y < 0) {
            at = {p.x, kMarkerBottom};
        } else {
            holder->setVisible(false);
            continue;
        }
        holder->setVisible(true);
        holder->setPosition(at);
        if (engine::Node* arrow = holder->childByTag<engine::Node>(kArrowTag)) arrow->setRotation(angle);
        // The name stays under its arrow, but never runs off the screen.
        if (engine::Node* name = holder->childByTag<engine::Node>(kMarkerNameTag)) {
            const float half = name->width() / 2 + kMarkerEdge / 2;
            // With a window 960 wide and a name 100 wide, half is 60: a marker at x 20 shifts its
            // name by 40, one at 940 by -40, and one in the middle by 0. The max keeps the upper
            // bound from falling below the lower one when the name is wider than the window, as
            // std::clamp requires.
            name->setPosition(
                {std::clamp(0.0F, half - at.x, std::max(half - at.x, w - half - at.x)), name->position().y});
        }
    }
}

void BattleUILayer::createCdList() {
    const engine::Rect seen = VisibleRect::getVisibleRect();
    // Without a picture for the language turnList_ stays null, and updateCdList then does nothing.
    if ((turnList_ = addChild(MutiLangUtil::getSpriteByLanguageType("cd_order")))) {
        turnList_->setPosition(
            {seen.x + seen.width - turnList_->width() / 2, seen.y + seen.height - turnList_->height() / 2});
    }
}

void BattleUILayer::updateCdList(const Json::Value& rows) {
    if (!turnList_) return;
    // The list is rebuilt from nothing on each update, so no label of an earlier order remains.
    turnList_->removeAllChildren();
    int index = 0;
    for (const Json::Value& row : rows) {
        const auto found = battleUserMap.find(json::getInt(row, "u"));
        // A row for an unknown uid is skipped before index grows, so it leaves no gap; the rows
        // shown lie at 100, 74, 48 and so on downwards.
        if (found == battleUserMap.end()) continue;
        const float y = kTurnTop - kTurnRowHeight * static_cast<float>(index);
        const bool ally = scene_.isAlly(found->second->getFlag());
        if (engine::Sprite* dot = turnList_->addChild(engine::Sprite::create(ally ? "cd_red.png" : "cd_blue.png"))) {
            dot->setPosition({20, y});
        }
        engine::Label* name = turnList_->addChild(nameLabel(found->second->record().nickName, kTurnNameWidth));
        name->setPosition({130, y});
        engine::Label* delay =
            turnList_->addChild(engine::Label::create(std::to_string(json::getInt(row, "cd")), kNameFont));
        delay->setColor(kRed);
        // Starts where the shortened name must end.
        delay->setAnchor({0, 0.5F});
        delay->setPosition({140, y});
        ++index;
    }
}

void BattleUILayer::updateVitBar(int vitality) {
    if (!vitality_) return;
    const bool vip = user && VipComparison() > 0;
    // A vitality of 115 fills half the bar for a VIP, whose full value is 230, and 57.5 percent
    // for others. A full bar stops at 99.99.
    const float percent = std::min(kMostPercent, static_cast<float>(vitality) * 100 / (vip ? kVipVitality : kVitality));
    // The earlier animation is stopped first, or two would drive the bar towards different values.
    vitality_->stopAction(kBarActionTag);
    vitality_->runAction(engine::act::progressTo(kBarSeconds, percent), kBarActionTag);
}
