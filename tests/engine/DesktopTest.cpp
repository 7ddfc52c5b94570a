/*
 * Puts made-up SDL events into the event queue of a running stage and compares what the game was
 * told with one expected list. A scheduled callback plays one step of the script a frame and quits
 * after the last, which lets run return. The pad, the back key handler and the application's
 * callbacks all append to the same vector, so the order between touches, keys and window changes
 * is checked too.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/TextField.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Notes the touches it claims, with their fingers and design coordinates.
class Pad : public Node {
public:
    static Pad* create(std::vector<std::string>& events) { return make<Pad>(events); }
    explicit Pad(std::vector<std::string>& events) : events_(events) {}

    bool onTouchBegan(const Touch& touch) override { return note("began", touch); }
    void onTouchMoved(const Touch& touch) override { note("moved", touch); }
    void onTouchEnded(const Touch& touch) override { note("ended", touch); }

private:
    // The result is for onTouchBegan, which claims the touch by returning true. The cast cuts the
    // coordinates to whole points, so the expected texts hold no fractions.
    bool note(const char* what, const Touch& touch) {
        events_.push_back(std::string(what) + ' ' + std::to_string(touch.id) + " at " +
                          std::to_string(int(touch.location.x)) + ',' + std::to_string(int(touch.location.y)));
        return true;
    }

    // Belongs to the application, which has to outlive the pad.
    std::vector<std::string>& events_;
};

void push(SDL_Event event) {
    // An event dropped by a filter gives 0 and not an error, hence the test for exactly 1. A
    // failed ASSERT leaves only this helper, and the script goes on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void button(Uint8 which, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // Filled by position, in the order of SDL's struct: type, timestamp, window, mouse, button,
    // state, clicks, padding, x and y.
    event.button = {event.type, 0, 0, 0, which, Uint8(down ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
    push(event);
}

void motion(int x, int y) {
    SDL_Event event{};
    // The event's own mask of held buttons stays 0, so the move counts as a drag because of the
    // press sent before it.
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

void key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    push(event);
}

void windowChange(SDL_WindowEventID change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    push(event);
}

void typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so a longer text would be cut off; keep the typed pieces
    // short.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    push(event);
}

/// Plays a script of desktop input, one step a frame, and notes what the game is told.
class Desktop : public Application {
public:
    explicit Desktop(std::vector<std::function<void()>> script) : script_(std::move(script)) {}

    bool onLaunched() override {
        Layer* const layer = Layer::create();
        layer->addChild(Pad::create(events))->claimTouches(0);
        field = layer->addChild(TextField::create(20, {100, 30}));
        // An interval of 0 calls this on each frame. The step is counted before it runs, and the
        // return keeps quit() for the frame after the last step.
        layer->schedule("script", 0, [this] {
            if (step_ < script_.size()) return script_[step_++]();
            stage().quit();
        });
        stage().setBackKeyHandler([this] { events.push_back("back"); });
        stage().replaceScene(Scene::create(layer));
        return true;
    }
    void onBackground() override { events.push_back("background"); }
    void onForeground() override { events.push_back("foreground"); }

    std::vector<std::string> events;
    TextField* field = nullptr;

private:
    std::vector<std::function<void()>> script_;
    size_t step_ = 0;
};

using DesktopTest = EngineTest;

TEST_F(DesktopTest, MouseButtonsAreFingersEscapeIsBackAndMinimisingIsTheBackground) {
    double now = 0;
    // Time moves on by one frame at each reading and not with the real clock, so the result does
    // not depend on the speed of the machine.
    stage().setFrameClock([&] { return now += kFrame; });
    // The steps are arguments of the constructor and so are written before the application exists.
    // They capture this pointer by reference, and it is set before run plays them.
    Desktop* desktop = nullptr;
    Desktop application({
        [] {},
        [] {
            // Window pixels count from the top left; design points from the bottom left.
            button(SDL_BUTTON_LEFT, true, 60, 40);
            // The window is 160 high, so y 50 becomes 110, as the 40 of the press became 120.
            motion(70, 50);
            button(SDL_BUTTON_LEFT, false, 70, 50);
        },
        [] {
            button(SDL_BUTTON_RIGHT, true, 10, 150);
            button(SDL_BUTTON_RIGHT, false, 12, 150);
            // The middle button is no finger: the expected list has no entry for it.
            button(SDL_BUTTON_MIDDLE, true, 10, 10);
        },
        [] {
            key(SDLK_ESCAPE);
            // Losing the focus does not count as going to the background, since the list holds a
            // single "background" for these two events.
            windowChange(SDL_WINDOWEVENT_FOCUS_LOST);
            windowChange(SDL_WINDOWEVENT_MINIMIZED);
        },
        [] { windowChange(SDL_WINDOWEVENT_RESTORED); },
        [&] {
            desktop->field->attachKeyboard();
            typed("hé");
            typed("l");
            // Takes back the "l", so "hél" becomes "hé", and Return then puts the keyboard away.
            key(SDLK_BACKSPACE);
            key(SDLK_RETURN);
        },
        [&] {
            // Read one frame later, because the events pushed by the step before wait in the queue
            // until the stage takes them out.
            desktop->events.push_back("typed " + desktop->field->text() +
                                      (desktop->field->hasKeyboard() ? "" : ", keyboard away"));
        },
    });
    desktop = &application;
    ASSERT_TRUE(stage().run(application));
    EXPECT_THAT(application.events,
                ElementsAre("began 0 at 60,120", "moved 0 at 70,110", "ended 0 at 70,110", "began 1 at 10,10",
                            "ended 1 at 12,10", "back", "background", "foreground", "typed hé, keyboard away"));
}

}  // namespace
