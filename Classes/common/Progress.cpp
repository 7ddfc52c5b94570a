/*
 * Draws the veils that cover the window during a wait, and a prompt with a note. The busy overlay
 * counts its living objects, which is what isProgress answers from, while the wait layer stays out
 * of that count and ends on its own timer.
 */
#include "common/Progress.h"

#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Stage.h"

namespace {

constexpr int kVeilOpacity = 50;
constexpr int kWaitVeilOpacity = 100;
constexpr float kBlinkHalf = 0.7f;
constexpr float kWaitSeconds = 30;
constexpr char kLoadingPicture[] = "loading";
constexpr char kPromptPicture[] = "prompt.png";
constexpr float kNoteSize = 18;
constexpr engine::Vec2 kNoteOffset{240, 160};

/// Overlays alive; the flag is theirs together, so the first one to go does not clear it for the others.
int overlaysAlive = 0;

// The rectangle starts at the layer's own origin and goes through its transform, so a layer moved
// away from zero would leave part of the window bare.
void fillWindow(engine::Canvas& canvas, const engine::Transform& toWorld, int opacity) {
    canvas.fill(engine::Rect({}, engine::stage().size()), toWorld, {engine::kBlack, opacity});
}

}  // namespace

bool isProgress() {
    return overlaysAlive > 0;
}

// Counting starts with construction, not with being shown. With two overlays alive, destroying one
// takes the count from 2 to 1 and isProgress stays true.
Progress::Progress() : ModalLayer({.priority = TouchPriority::kBusyOverlay, .clickSound = false}) {
    ++overlaysAlive;
}

Progress::~Progress() {
    --overlaysAlive;
}

bool Progress::init() {
    createBgLayer();
    return true;
}

void Progress::draw(engine::Canvas& canvas, const engine::Transform& toWorld) {
    fillWindow(canvas, toWorld, kVeilOpacity);
}

void Progress::createBgLayer() {
    setPosition({});
    engine::Sprite* const loading = MutiLangUtil::getSpriteByLanguageType(kLoadingPicture);
    // Without the picture the overlay still works, as a veil with nothing blinking.
    if (!loading) return;
    // Half the picture's size away from the corner: one of 200 by 60 is placed 100 to the left and
    // 30 up, flush with both edges.
    loading->setPosition(VisibleRect::rightBottom() + engine::Vec2(-loading->width() / 2, loading->height() / 2));
    addChild(loading);
    loading->runAction(
        engine::act::forever(engine::act::sequence(engine::act::fadeOut(kBlinkHalf), engine::act::fadeIn(kBlinkHalf))));
}

WaitLayer::WaitLayer() : ModalLayer({.priority = TouchPriority::kWaitLayer, .clickSound = false}) {}

bool WaitLayer::init() {
    scheduleOnce(&WaitLayer::closeWin, kWaitSeconds);
    return true;
}

void WaitLayer::draw(engine::Canvas& canvas, const engine::Transform& toWorld) {
    fillWindow(canvas, toWorld, kWaitVeilOpacity);
}

void WaitLayer::closeWin() {
    // closeWin may also be called before the 30 s are up, so the pending timer is cancelled first.
    unschedule(&WaitLayer::closeWin);
    removeFromParent();
}

bool GamePrompt::init() {
    if (engine::Sprite* const prompt = engine::Sprite::create(kPromptPicture)) {
        prompt->setPosition(engine::stage().size().center());
        addChild(prompt);
    }
    return true;
}

void GamePrompt::initNoteValue(const std::string& text) {
    engine::Label* const note = engine::Label::create(text, kNoteSize);
    note->setPosition(size().center() + kNoteOffset);
    addChild(note);
}
