#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

class Window;

/// Why the engine cannot start, in one line for the player.
struct StartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What the engine tells the program that runs on it.
class Application {
public:
    virtual ~Application() = default;
    /// The stage exists; false gives up.
    virtual bool onLaunched() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
    /// The last scene is gone and the program is about to end.
    virtual void onQuit() {}
};

/// The window with its running scene: steps the frames and passes input on. One exists at a time.
class Stage {
public:
    struct Options {
        std::string title;
        int width = 1136;
        int height = 640;
        /// A resource; none when empty.
        std::string icon;
        /// Needs no display and no audio device, and opens its drawing surface only when something is drawn.
        bool headless = false;
    };

    static constexpr double kLongestStep = 0.1;

    /// Throws `StartError`.
    explicit Stage(const Options& options);
    ~Stage();

    /// The design size: what layouts are made for. It is shown whole, letter-boxed, in a window of any size.
    Size size() const { return designSize_; }
    void setDesignSize(Size size) { designSize_ = size; }
    /// The window's size in pixels.
    Size frameSize() const;
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    /// Seconds on a steady clock, from which `run` takes the length of each frame. Empty restores the system's. A
    /// replaced clock is not waited for: the next frame starts at once.
    void setFrameClock(std::function<double()> clock) { frameClock_ = std::move(clock); }

    /// During a fade, the incoming scene.
    Scene* scene() const { return scene_; }
    /// Takes effect next frame; of two in one frame the later wins, and the running scene itself changes nothing.
    /// During a fade both scenes are on stage and their timers run, but touches are blocked.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    bool isChangingScene() const { return next_ || leaving_; }
    /// Takes every scene off the stage and frees it.
    void clear();

    /// While paused nothing is drawn and no timer runs.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void quit() { quitting_ = true; }
    bool isQuitting() const { return quitting_; }

    /// Launches the application and runs frames in real time until it quits. False when it did not launch.
    bool run(Application& application);
    /// One frame's scene change, timers and actions, without drawing.
    void step(double seconds);
    void draw();
    /// Draws the frame and presents it, unless it looks as the one shown does. Returns whether it presented.
    bool showFrame();
    /// One frame of `run` after the window's events: the time passed is stepped and the frame drawn. When it differs
    /// from the one shown, it is presented at its due time, so that frames leave at an even pace however long each
    /// took to draw; then the stage sleeps until the next must begin. Returns whether it presented.
    bool runFrame();
    /// When `runFrame` last presented, on the frame clock.
    double lastPresented() const { return lastPresented_; }
    /// Draws and reads back the whole window.
    Image screenshot();
    Canvas& canvas();

    // Input, in design coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void cancelTouches();
    /// Scrolls the topmost scroll view at the location.
    void wheel(Vec2 location, float notches);
    void pressBack();
    void setBackKeyHandler(std::function<void()> handler) { backKeyHandler_ = std::move(handler); }

private:
    void changeScene();
    void finishFade();
    void drawScenes(Canvas& canvas);

    std::unique_ptr<Window> window_;
    Size designSize_;
    double frameInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool quitting_ = false;
    std::function<void()> backKeyHandler_;
    std::function<double()> frameClock_;
    double clockNow() const;
    /// Sleeps until a time of the system's clock.
    void waitUntil(double time) const;

    static constexpr int kWorkSamples = 30;
    double lastFrame_ = -1;
    double due_ = 0;
    double lastPresented_ = 0;
    /// How long the last frames took to step and draw, to begin each so that it is ready when due.
    std::array<double, kWorkSamples> recentWork_{};
    int framesRun_ = 0;

    Ref<Scene> scene_;
    Ref<Scene> next_;
    Ref<Scene> leaving_;
    float nextFade_ = 0;
    double fadeLength_ = 0;
    double fadeElapsed_ = 0;
};

/// The stage that exists.
Stage& stage();

}  // namespace engine
