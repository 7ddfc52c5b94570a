/*
 * Builds the sideways-scrolling map of stages and turns touches into scrolling, a selection or a
 * pop-up. `init` lays out the scroll view before `createPoints`, which needs its container and the
 * current stage. The layer takes the touches itself and offers them to the menu and then the
 * panel; what these leave drives the drag and reaches `touchEventAction` through
 * `sendTouchMessage`. On release, `doSlide` carries the map on and brings it back so that the
 * offset ends between `-limit_` and 0.
 */
#include "pve/PveWorldMap.h"

#include <algorithm>
#include <cmath>

#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/UiConstants.h"
#include "common/UserHallHeadSprite.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "pve/PvePointLayer.h"

namespace {

constexpr float kCloseInset = 40;
constexpr engine::Vec2 kPanelOffset{189, -71};
constexpr engine::Vec2 kCoinsAt{160, 28};
constexpr engine::Vec2 kDiamondsAt{290, 28};
constexpr float kTitleLift = 250;
constexpr float kTitleSize = 20;
constexpr float kStepSeconds = 0.05f;
constexpr int kSlideSteps = 5;
constexpr float kFlingWindowMs = 200;
constexpr float kFlingFactor = 500;
constexpr float kFlingSpeedLimit = 6;
constexpr float kTapDistance = 10;
constexpr float kMarkerFrameSeconds = 0.15f;
constexpr float kMarkerLeft = 5.5f;
constexpr float kStarGap = 2;
constexpr int kSlideTag = 7001;
constexpr int kPointZ = 2;
constexpr int kPathZ = 1;
constexpr int kMarkerZ = 4;
constexpr int kPopupZ = 10;

}  // namespace

bool PveWorldMap::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("pve_home_bg.jpg"))) back->setPosition(centre);
    // Ends up as the highest stage id that has an entry; without entries the initial 1 stays.
    for (const auto& [id, stars] : user->fubenMap) currentStage_ = std::max(currentStage_, id);
    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_31.png", "close_32.png", [this] { close(); }))) {
        closer->setPosition(VisibleRect::rightTop() - engine::Vec2{kCloseInset, kCloseInset});
    }
    const engine::Rect visible = VisibleRect::getVisibleRect();
    scroll_ = addChild(engine::ScrollView::create({visible.width, kMapHeight}, engine::Direction::Horizontal), 1);
    scroll_->setTouchPriority(std::nullopt);
    scroll_->setPosition({visible.origin().x, centre.y - kMapHeight / 2});
    if (engine::Sprite* const map = engine::Sprite::create("pve_map_bg.png")) {
        scroll_->setContentSize(map->size());
        map->setPosition(map->size().center());
        scroll_->container()->addChild(map, 0);
        // How far the map can move left before its right edge meets the view: a map 1500 wide in a
        // view of 960 gives 540. A map narrower than the view gives 0, so it springs back to its
        // start.
        limit_ = std::max(0.f, map->width() - visible.width);
    }
    createPoints();
    panel_ = addChild(UserHallHeadSprite::initUserHallHeadSprite(), 3);
    if (panel_) {
        panel_->setPosition(VisibleRect::leftTop() + kPanelOffset);
        if (engine::Sprite* const coins = panel_->addChild(getMoneyNum(user->getMoney1())))
            coins->setPosition(kCoinsAt);
        if (engine::Sprite* const diamonds = panel_->addChild(getMoneyNum(user->getMoney2()))) {
            diamonds->setPosition(kDiamondsAt);
        }
    }
    schedule(&PveWorldMap::tick, 0);
    return true;
}

void PveWorldMap::onEnter() {
    engine::Layer::onEnter();
    claimTouches(TouchPriority::kForm);
}

void PveWorldMap::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

engine::Node* PveWorldMap::getContainLayer() const {
    return scroll_ ? scroll_->container() : nullptr;
}

void PveWorldMap::createPoints() {
    const auto& chapters = PvePointsUtils::getPvePointsMap();
    const auto chapter = chapters.find(kChapter);
    engine::Node* const container = getContainLayer();
    if (chapter == chapters.end() || !container) return;
    if (engine::Sprite* const title = addChild(engine::Sprite::create("pve_title_bg.png"), 2)) {
        title->setPosition(VisibleRect::center() + engine::Vec2{0, kTitleLift});
        // The points file names the chapter once; the language file may say it in the player's language.
        const auto translated = langValueMap.find(formatText("PVE_NAME_%d", kChapter));
        const std::string& shown = translated != langValueMap.end() ? translated->second : chapter->second.name;
        engine::Label* const name = title->addChild(engine::Label::create(shown, kTitleSize));
        name->setOutline(2, engine::kBlack);
        name->setPosition(title->size().center());
    }
    for (const PvePointEntity& point : chapter->second.points) {
        if (point.id == currentStage_) {
            if (engine::Sprite* const marker = engine::Sprite::create("pve_select_current_1.png")) {
                marker->setPosition({point.posx - kMarkerLeft, point.posy + marker->height() / 2});
                container->addChild(marker, kMarkerZ);
                marker->runAction(engine::act::forever(engine::act::frames(
                    {"pve_select_current_1.png", "pve_select_current_2.png"}, kMarkerFrameSeconds)));
            }
        }
        // An entry in `fubenMap` is what opens a stage; the picture name ends in 1 for an open
        // stage and in 2 for a locked one.
        const auto progress = user->fubenMap.find(point.id);
        const bool unlocked = progress != user->fubenMap.end();
        KwTouch* const node = KwTouch::create();
        node->setDisplay(
            engine::Sprite::create(formatText("pve_p_%d_%d_%d.png", kChapter, point.id, unlocked ? 1 : 2)));
        // The stage id serves as the event id and comes back in `touchEventAction`, where it picks
        // the picture and the pop-up's stage.
        addKwTouch(node, point.id);
        node->setPosition({point.posx, point.posy});
        container->addChild(node, kPointZ, point.id);
        if (point.pathPic != 0) {
            if (engine::Sprite* const path =
                    engine::Sprite::create(formatText("pve_pathPic_%d_%d.png", kChapter, point.pathPic))) {
                path->setPosition({point.pathPosx, point.pathPosy});
                container->addChild(path, kPathZ);
            }
        }
        const engine::Node* const display = node->getDisplay();
        if (unlocked && display) {
            for (int star = 0; star < progress->second.s; ++star) {
                engine::Sprite* const picture = engine::Sprite::create("pve_star_small.png");
                if (!picture) break;
                // 0, -w, +w, -2w, +2w.
                const int step = (star + 1) / 2;
                const float x = static_cast<float>(star % 2 == 1 ? -step : step) * picture->width();
                // Hangs the row under the stage picture: with a display 80 high and a star 16
                // high, y is -40 - 2 - 8 = -50.
                picture->setPosition({x, -display->height() / 2 - kStarGap - picture->height() / 2});
                node->addChild(picture, 1);
            }
        } else if (!unlocked) {
            // The tag matters beyond the picture: `touchEventAction` refuses to select a node that
            // has a child with it.
            if (engine::Sprite* const lock = engine::Sprite::create("pve_lock.png")) node->addChild(lock, 1, kLockTag);
        }
    }
}

void PveWorldMap::close() {
    startMusic(Sound::kClick);
    removeFromParent();
}

void PveWorldMap::stopScrolling() {
    // Cutting the sequence short skips its closing call, so the flag has to be cleared here.
    if (engine::Node* const container = getContainLayer()) container->stopAction(kSlideTag);
    sliding_ = false;
}

// `current`, the offset before this move, picks the branch. With a limit of 500 and a start of
// -480, a dx of -100 would reach -580, 80 past the edge; the result is (-480 - 100 - 500) / 2 =
// -540, half of that excess. A drag that started past the edge adds half of dx to its start.
float PveWorldMap::dragOffset(float current, float startOffset, float dx, float limit) {
    // Past an edge the map follows at half speed.
    if (current > 0 && dx > 0) return startOffset > 0 ? startOffset + dx / 2 : (startOffset + dx) / 2;
    if (current < -limit && dx < 0) {
        return startOffset < -limit ? startOffset + dx / 2 : (startOffset + dx - limit) / 2;
    }
    return startOffset + dx;
}

// For a distance of 160 the moves end 80, 120, 140, 150 and 160 from the start. Equal durations
// over shrinking parts give the slowing; the last target is set directly, because halving alone
// stops short of the full distance.
std::vector<engine::Vec2> PveWorldMap::getUniformSpeed(engine::Vec2 start, float distance) {
    std::vector<engine::Vec2> targets;
    float covered = 0;
    float part = distance / 2;
    for (int step = 0; step < kSlideSteps - 1; ++step) {
        covered += part;
        part /= 2;
        targets.push_back({start.x + covered, start.y});
    }
    targets.push_back({start.x + distance, start.y});
    return targets;
}

// Plans the whole motion up front: `offset` advances with each group of moves, so the spring back
// starts where the fling will end. With a limit of 540, an offset of -500 and a fling of -150, the
// plan runs to -650 and then adds 110 to return to -540.
void PveWorldMap::doSlide(float endX, float lastMoveX, float elapsedMs) {
    stopScrolling();
    engine::Node* const container = getContainLayer();
    if (!container) return;
    engine::Vec2 offset = container->position();
    std::vector<engine::ActionPtr> steps;
    const auto addMoves = [&](float distance) {
        for (const engine::Vec2 target : getUniformSpeed(offset, distance)) {
            steps.push_back(engine::act::moveTo(kStepSeconds, target));
        }
        offset.x += distance;
    };
    // No fling if no move was recorded since the touch began or if the finger rested before
    // lifting; the test for more than 0 also protects the division below. A last movement of 6
    // within 20 ms gives 6 / 20 * 500 = 150.
    if (lastMoveX != 0 && elapsedMs > 0 && elapsedMs < kFlingWindowMs) {
        const float speed = std::clamp(endX - lastMoveX, -kFlingSpeedLimit, kFlingSpeedLimit);
        const float width = VisibleRect::getVisibleRect().width;
        addMoves(std::clamp(speed / elapsedMs * kFlingFactor, -width, width));
    }
    if (offset.x > 0) addMoves(-offset.x);
    if (offset.x < -limit_) addMoves(-limit_ - offset.x);
    steps.push_back(engine::act::call([this] { sliding_ = false; }));
    sliding_ = true;
    container->runAction(engine::act::sequence(std::move(steps)), kSlideTag);
}

bool PveWorldMap::onTouchBegan(const engine::Touch& touch) {
    lastMove_ = {};
    lastMoveTime_ = 0;
    // Halts a running slide, so that `startOffset_` below is read from a map that stands still.
    stopScrolling();
    // The first of menu and panel to accept owns the touch until it ends; meanwhile the map
    // neither drags nor selects.
    menuTook_ = menu_ && menu_->onTouchBegan(touch);
    panelTook_ = !menuTook_ && panel_ && panel_->onTouchBegan(touch);
    if (menuTook_ || panelTook_) return true;
    start_ = touch.location;
    startOffset_ = scroll_ ? scroll_->offset().x : 0;
    sendTouchMessage(touch.location, 0);
    return true;
}

void PveWorldMap::onTouchMoved(const engine::Touch& touch) {
    if (menuTook_ || panelTook_ || !scroll_) return;
    // Kept for the release, where the time since the last move tells a fling from a drag that came
    // to rest.
    lastMoveTime_ = clock_;
    lastMove_ = touch.location;
    const float offset = dragOffset(scroll_->offset().x, startOffset_, touch.location.x - start_.x, limit_);
    scroll_->setOffset({offset, 0});
}

void PveWorldMap::onTouchEnded(const engine::Touch& touch) {
    if (menuTook_) {
        menu_->onTouchEnded(touch);
        menuTook_ = false;
        return;
    }
    if (panelTook_) {
        panel_->onTouchEnded(touch);
        panelTook_ = false;
        return;
    }
    const float elapsedMs = lastMoveTime_ > 0 ? static_cast<float>((clock_ - lastMoveTime_) * 1000) : 0;
    doSlide(touch.location.x, lastMove_.x, elapsedMs);
    // The tap goes out before message 2, because that one clears the selection the tap is compared
    // with. Both axes must stay within 10 of the start, so a longer drag ends in message 2 alone.
    if (std::abs(touch.location.x - start_.x) < kTapDistance && std::abs(touch.location.y - start_.y) < kTapDistance) {
        sendTouchMessage(touch.location, 1);
    }
    sendTouchMessage(touch.location, 2);
}

void PveWorldMap::removeKwTouchAdded() {
    if (engine::Node* const container = getContainLayer()) container->removeChildByTag(kSelectionTag);
}

// Message 0 on an open stage selects it and shows its picture; message 1 opens the pop-up if it
// hits that same node. The other cases, such as a touch on a locked stage or on empty map, fall
// through to the end and clear the selection.
void PveWorldMap::touchEventAction(KwTouch* node, int type) {
    KwTouch* const selected = selected_.get();
    if (type == 0 && node && !node->childByTag<engine::Node>(kLockTag)) {
        selected_ = node;
        removeKwTouchAdded();
        if (engine::Sprite* const picture =
                engine::Sprite::create(formatText("pve_p_%d_%d_1.png", kChapter, node->getEventId()))) {
            picture->setPosition(node->position());
            // The container exists here, since the nodes are registered in `createPoints`, which
            // returns early without one.
            getContainLayer()->addChild(picture, kPathZ, kSelectionTag);
        }
        return;
    }
    if (type == 1 && node && node == selected) {
        PvePointLayer* const popup = addChild(PvePointLayer::create(node->getEventId()), kPopupZ);
        if (node->getEventId() == 1) FreshHelp::checkComplete(this, "pve-point1", popup, "pve-selectSkill", false);
        return;
    }
    selected_ = {};
    removeKwTouchAdded();
}
