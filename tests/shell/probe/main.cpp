// The launcher's window with a scene that reports what reaches the game: touches, typed text, the back key, and
// how many frames were drawn when the window went away and came back.
#include <cmath>
#include <iostream>
#include <string>

#include "engine/TextField.h"
#include "shell/Launch.h"

namespace {

constexpr engine::Size kDesign{1136, 640};
constexpr int kFieldFontSize = 32;
// Shared by the whole probe: FrameCounter raises it, and the touch, background and foreground
// lines print it.
int framesDrawn = 0;

void report(const std::string& line) {
    // endl flushes, so a process reading the output through a pipe gets the line at once and not
    // when a buffer fills.
    std::cout << line << std::endl;
}

// Gives id, x, y and frame count, with coordinates rounded to whole numbers: touch 0 at (567.6,
// 320.2) after 12 frames reads "0 568 320 frame 12".
std::string where(const engine::Touch& touch) {
    return std::to_string(touch.id) + " " + std::to_string(std::lround(touch.location.x)) + " " +
           std::to_string(std::lround(touch.location.y)) + " frame " + std::to_string(framesDrawn);
}

class FrameCounter : public engine::Node {
protected:
    // Paints nothing; being asked to draw is what is counted.
    void draw(engine::Canvas&, const engine::Transform&) override { ++framesDrawn; }
};

class ReportingField : public engine::TextField {
public:
    ReportingField() : TextField(kFieldFontSize, {600, 60}) {}

protected:
    bool onInsert(std::string_view text) override {
        report("typed " + std::string(text));
        return false;
    }
};

class ReportingLayer : public engine::Layer {
protected:
    bool init() override {
        addChild(engine::make<FrameCounter>());
        // Must be set before onEnter runs, which uses the pointer without a check.
        field_ = addChild(engine::make<ReportingField>());
        field_->setPosition(kDesign.center());
        return true;
    }
    void onEnter() override {
        claimTouches(0);
        field_->attachKeyboard();
    }
    bool onTouchBegan(const engine::Touch& touch) override {
        report("touch began " + where(touch));
        // Accepts a touch wherever it lands, so no part of the window is left unreported.
        return true;
    }
    void onTouchEnded(const engine::Touch& touch) override { report("touch ended " + where(touch)); }

private:
    ReportingField* field_ = nullptr;
};

class Probe : public engine::Application {
public:
    bool onLaunched() override {
        engine::Stage& stage = engine::stage();
        stage.setDesignSize(kDesign);
        stage.replaceScene(engine::Scene::create(engine::make<ReportingLayer>()));
        stage.setBackKeyHandler([] { report("back"); });
        // Printed last, when the scene and the back key handler are in place, so a reader can wait
        // for this line before sending input.
        report("ready");
        return true;
    }
    void onBackground() override {
        // Pauses before printing the count. If "background 40" is followed by "foreground 40",
        // nothing was drawn while the window was away.
        engine::stage().setPaused(true);
        report("background " + std::to_string(framesDrawn));
    }
    void onForeground() override {
        engine::stage().setPaused(false);
        report("foreground " + std::to_string(framesDrawn));
    }
    void onQuit() override { report("quit"); }
};

}  // namespace

int main(int argc, char** argv) {
    // Lives in main's frame, so it outlasts the launch call that is given it.
    Probe probe;
    return shell::launch(argc, argv, "quorvant-shell-probe", "Reports the window's input", probe);
}
