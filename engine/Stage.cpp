#include "engine/Stage.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Audio.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "engine/Texture.h"
#include "engine/detail/TouchDispatcher.h"
#include "engine/detail/Typeface.h"
#include "engine/detail/Window.h"

namespace engine {
namespace {

constexpr Color kFadeColor{20, 14, 30};
constexpr float kWheelNotch = 60;
/// Thirty frames of 1/60 s must make a fade of 0.5 s, although neither is exact.
constexpr double kFadeTolerance = 1e-5;
/// A frame is presented this much before it is due, so that a display's own rhythm can pace the frames.
constexpr double kEarlyWake = 0.0005;
/// Each frame begins this much earlier than its drawing took lately, so that a slower one is still ready in time.
constexpr double kWorkMargin = 0.004;

Stage* current = nullptr;

ScrollView* topmostScrollView(Node& node, Vec2 location) {
    if (!node.isVisible() || (node.clipsChildren() && !node.contains(location))) return nullptr;
    for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
        if (ScrollView* const found = topmostScrollView(**child, location)) return found;
    }
    return dynamic_cast<ScrollView*>(&node);
}

}  // namespace

Stage& stage() {
    if (!current) throw std::logic_error("there is no stage");
    return *current;
}

Stage::Stage(const Options& options)
    : window_(std::make_unique<Window>(options)), designSize_(options.width, options.height) {
    if (!options.headless) {
        if (!detail::typeface::isAvailable()) throw StartError("no font found: install Noto Sans CJK");
        audio::open();
    }
    current = this;
}

Stage::~Stage() {
    clear();
    Texture::dropAll();
    audio::close();
    current = nullptr;
}

Size Stage::frameSize() const {
    return window_->size();
}

Canvas& Stage::canvas() {
    return window_->canvas();
}

void Stage::replaceScene(Scene* scene, float fadeSeconds) {
    next_ = scene;
    nextFade_ = fadeSeconds;
}

void Stage::clear() {
    cancelTouches();
    for (Ref<Scene>* const slot : {&leaving_, &scene_, &next_}) {
        if (*slot) (*slot)->exit();
        *slot = nullptr;
    }
    freeUnheldObjects();
}

void Stage::changeScene() {
    const Ref<Scene> incoming = std::exchange(next_, nullptr);
    if (incoming == scene_) return;
    const float fade = nextFade_;
    cancelTouches();
    if (leaving_) finishFade();
    leaving_ = std::exchange(scene_, incoming);
    fadeLength_ = fade;
    fadeElapsed_ = 0;
    if (leaving_ && fade > 0) {
        scene_->enter();
    } else {
        finishFade();
    }
}

void Stage::finishFade() {
    if (leaving_) {
        leaving_->exit();
        leaving_->stopEverything();
        leaving_ = nullptr;
        freeUnheldObjects();
        Texture::dropUnused();
        // The old scene's small blocks leave free pages between those that stay; give them back rather than keep
        // them for later (large blocks went back as they were freed).
        malloc_trim(0);
    }
    scene_->enter();
    scene_->finishEntry();
}

void Stage::step(double seconds) {
    if (paused_) return;
    seconds = std::min(seconds, kLongestStep);
    if (next_) {
        changeScene();
    } else if (leaving_ && (fadeElapsed_ += seconds) + kFadeTolerance >= fadeLength_) {
        finishFade();
    }
    advanceTimers(seconds);
    freeUnheldObjects();
}

void Stage::drawScenes(Canvas& canvas) {
    // A fade dips through darkness: the old scene in its first half, the new one in its second.
    const double progress = leaving_ ? fadeElapsed_ / fadeLength_ : 1;
    if (Scene* const shown = progress < 0.5 ? leaving_ : scene_) shown->render(canvas, {});
    const double darkness = 1 - std::abs(2 * progress - 1);
    canvas.fill({{}, designSize_}, {}, {kFadeColor, static_cast<int>(darkness * kOpaque)});
}

void Stage::draw() {
    Canvas& surface = canvas();
    surface.drawFrame(designSize_, window_->viewport(designSize_), [&] { drawScenes(surface); });
}

bool Stage::showFrame() {
    Canvas& surface = canvas();
    if (!surface.drawFrame(
            designSize_, window_->viewport(designSize_), [&] { drawScenes(surface); }, false)) {
        return false;
    }
    surface.present();
    return true;
}

Image Stage::screenshot() {
    draw();
    Image image = canvas().readPixels();
    for (size_t alpha = Image::kBytesPerPixel - 1; alpha < image.pixels.size(); alpha += Image::kBytesPerPixel) {
        image.pixels[alpha] = kOpaque;
    }
    return image;
}

double Stage::clockNow() const {
    using Seconds = std::chrono::duration<double>;
    return frameClock_ ? frameClock_() : Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Stage::waitUntil(double time) const {
    std::this_thread::sleep_for(std::chrono::duration<double>(time - clockNow()));
}

bool Stage::runFrame() {
    const double began = clockNow();
    if (lastFrame_ < 0) lastFrame_ = began;
    step(began - std::exchange(lastFrame_, began));
    Canvas& surface = canvas();
    const bool drawn = surface.drawFrame(
        designSize_, window_->viewport(designSize_), [&] { drawScenes(surface); }, false);
    if (frameClock_) {
        // A replaced clock is not waited for, and read once a frame.
        if (drawn) surface.present();
        lastPresented_ = drawn ? began : lastPresented_;
        return drawn;
    }
    if (drawn) surface.finish();
    recentWork_[static_cast<std::size_t>(framesRun_++ % kWorkSamples)] = clockNow() - began;
    // The next is due a frame after this one left, or was due; a little early, so that a display's own rhythm can
    // pace the frames where there is one.
    double left = std::max(due_, began);
    if (drawn) {
        waitUntil(due_);
        left = std::max(due_, clockNow());
        surface.present();
        lastPresented_ = clockNow();
    }
    const double period = frameInterval_ - kEarlyWake;
    due_ = left + period;
    const double longest = *std::ranges::max_element(recentWork_);
    waitUntil(due_ - std::min(period, longest + kWorkMargin));
    return drawn;
}

bool Stage::run(Application& application) {
    const bool launched = application.onLaunched();
    lastFrame_ = clockNow();
    while (launched && !quitting_) {
        window_->pumpEvents(*this, application, paused_);
        if (paused_) {
            lastFrame_ = clockNow();
            continue;
        }
        runFrame();
    }
    clear();
    application.onQuit();
    return launched;
}

void Stage::touchBegan(int id, Vec2 location) {
    if (!isChangingScene()) detail::touchDispatcher().began(id, location);
}

void Stage::touchMoved(int id, Vec2 location) {
    detail::touchDispatcher().moved(id, location);
}

void Stage::touchEnded(int id, Vec2 location) {
    detail::touchDispatcher().ended(id, location);
}

void Stage::cancelTouches() {
    detail::touchDispatcher().cancelAll();
}

void Stage::wheel(Vec2 location, float notches) {
    if (!scene_ || isChangingScene()) return;
    if (ScrollView* const view = topmostScrollView(*scene_, location)) view->scrollBy(notches * kWheelNotch);
}

void Stage::pressBack() {
    // As on a phone, the back key first puts the keyboard away.
    if (TextField* const field = TextField::attached()) return field->detachKeyboard();
    if (backKeyHandler_ && !isChangingScene()) backKeyHandler_();
}

}  // namespace engine
