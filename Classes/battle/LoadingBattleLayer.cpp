/*
 * Builds the loading screen and moves its progress display. Without a valid map id, init() shows a
 * general splash with a Progress node; with one, it shows the map's pictures, perhaps a random
 * tip, and a bar with a light at its tip. It also stores the bar's left edge, width and height on
 * screen, from which updateProgress() works out where the light must go. Pictures that cannot be
 * loaded are left out, and init() still succeeds.
 */
#include "battle/LoadingBattleLayer.h"

#include <random>

#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/VisibleRect.h"
#include "engine/Action.h"
#include "engine/Sprite.h"

namespace {

constexpr int kTouchPriority = -1127;
constexpr float kStepSeconds = 0.1F;
constexpr float kSplashLogoScale = 0.8F;
constexpr float kTerrainScale = 0.7F;
constexpr float kTipSize = 12;
constexpr engine::Size kTipBox{900, 56};
constexpr engine::Color kTipColour{255, 255, 0};

// Both ends are included and low must not exceed high. The generator is seeded once, at the first
// call.
int pick(int low, int high) {
    static std::mt19937 dice{std::random_device()()};
    return std::uniform_int_distribution(low, high)(dice);
}

}  // namespace

LoadingBattleLayer* LoadingBattleLayer::create(int mapId, float percent, bool showTip) {
    return engine::make<LoadingBattleLayer>(mapId, percent, showTip);
}

bool LoadingBattleLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (mapId_ <= 0) {
        if (engine::Sprite* splash =
                addChild(engine::Sprite::create("loading_bomb_" + std::to_string(pick(1, 2)) + ".jpg"))) {
            splash->setPosition(centre);
        }
        if (engine::Sprite* logo = addChild(MutiLangUtil::getSpriteByLanguageType("loading_logo"))) {
            logo->setScale(kSplashLogoScale);
            const engine::Vec2 corner = VisibleRect::leftTop();
            // The offset is scaled along with the logo: a width of 200 puts its centre (100 + 10)
            // * 0.8 = 88 right of the corner, which leaves a margin of 8.
            logo->setPosition({corner.x + (logo->width() / 2 + 10) * kSplashLogoScale,
                               corner.y - (logo->height() / 2 + 10) * kSplashLogoScale});
        }
        addChild(Progress::create());
        return true;
    }
    const std::string map = std::to_string(mapId_);
    if (engine::Sprite* backdrop = addChild(engine::Sprite::create("bg" + map + "yy.jpg")))
        backdrop->setPosition(centre);
    if (engine::Sprite* terrain = addChild(engine::Sprite::create("bg" + map + "jj.png"))) {
        terrain->setScale(kTerrainScale);
        terrain->setPosition({centre.x, centre.y - 50});
    }
    if (engine::Sprite* frame = addChild(engine::Sprite::create("load_kuang.png"))) frame->setPosition(centre);
    // The test for an empty list also protects pick(), which would otherwise be asked for a number
    // between 0 and -1.
    if (showTip_ && !loadingTipList.empty()) {
        const std::string& key =
            loadingTipList[static_cast<std::size_t>(pick(0, static_cast<int>(loadingTipList.size()) - 1))];
        MutiLangUtil::addControlLabel(key, FONT_A, kTipSize, kTipBox, kTipColour, engine::kBlack, this,
                                      {centre.x, centre.y - 216});
    }
    if (engine::Sprite* logo = addChild(MutiLangUtil::getSpriteByLanguageType("loading_logo"))) {
        logo->setPosition({centre.x + 1, centre.y + 230});
    }
    const engine::Vec2 at{centre.x, centre.y - 286};
    if ((bar_ = addChild(engine::ProgressBar::create("loading_progress.png")))) {
        bar_->setPosition(at);
        barWidth_ = bar_->width();
        barLeft_ = at.x - barWidth_ / 2;
        barY_ = at.y;
        bar_->runAction(engine::act::progressTo(kStepSeconds, percent_));
    }
    if ((light_ = addChild(engine::Sprite::create("loading_light.png"), 1))) {
        light_->setPosition({barLeft_, barY_});
        // At 50 percent of a bar 400 wide the light stops 200 right of barLeft_. It takes the same
        // time as the bar's own action, so the two travel together.
        light_->runAction(engine::act::moveTo(kStepSeconds, {percent_ / 100 * barWidth_ + barLeft_, barY_}));
    }
    return true;
}

void LoadingBattleLayer::updateProgress(float percent) {
    // Nothing moves on a screen without a bar, and a missing light does not stop the bar.
    if (!bar_) return;
    bar_->runAction(engine::act::progressTo(kStepSeconds, percent));
    if (!light_) return;
    light_->runAction(engine::act::moveTo(kStepSeconds, {percent / 100 * barWidth_ + barLeft_, barY_}));
    // The light is hidden at the full bar and is not shown again here, even if a lower percent
    // follows.
    if (percent >= 100) light_->setVisible(false);
}

void LoadingBattleLayer::stopLoadingMusic() {
    endBackGroundMusic();
}

void LoadingBattleLayer::onEnter() {
    claimTouches(kTouchPriority, true);
}

void LoadingBattleLayer::onExit() {
    releaseTouches();
}
