/*
 * Drives a headless stage through the same command lines a script would send, and checks both the
 * JSON answers and what reached the game. A touch-recording layer serves as the running scene's
 * main layer, so touches that no button takes can be read back as text. Some tests compare game
 * time with the real clock, to show when the driver runs free and when it holds back.
 */
#include "Drive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"

namespace {

// The commands below spell this name out, so it cannot be changed here alone.
constexpr const char* kPicture = "loading_logo.png";

/// Records the touches that reach it, in design coordinates.
class TouchPad : public engine::Layer {
public:
    std::vector<std::string> seen;

protected:
    void onEnter() override { claimTouches(0, false); }
    // The comma notes the touch first and then returns true, which accepts it.
    bool onTouchBegan(const engine::Touch& touch) override { return note("began", touch), true; }
    void onTouchMoved(const engine::Touch& touch) override { note("moved", touch); }
    void onTouchEnded(const engine::Touch& touch) override { note("ended", touch); }

private:
    // Rounds to whole numbers so that tests can compare strings: 10.4 and 20.6 are noted as "10
    // 21".
    void note(const char* what, const engine::Touch& touch) {
        seen.push_back(std::string(what) + " " + std::to_string(std::lround(touch.location.x)) + " " +
                       std::to_string(std::lround(touch.location.y)));
    }
};

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::files::setSearchPaths({engine::files::packagedFolder()});
        // The list of missing resources is global; names left by an earlier test would spoil the
        // count in the state test.
        engine::forgetMissingResources();
        engine::setLogSink([](std::string_view) {});
        pad_ = engine::make<TouchPad>();
        stage_.replaceScene(engine::Scene::create(pad_));
        stage_.setBackKeyHandler([this] { ++backs_; });
        // A step of no length lets the scene change take effect without moving game time on.
        stage_.step(0);
    }
    void TearDown() override {
        // Ends the scene while the fixture's members, which its callbacks use, still exist.
        stage_.clear();
        engine::setLogSink({});
    }

    Json::Value run(std::string_view command) { return drive_.run(command); }
    void expectOk(std::string_view command) {
        const Json::Value answer = run(command);
        EXPECT_TRUE(answer["ok"].asBool()) << command << ": " << json::write(answer);
    }
    /// Two buttons of one picture, the later drawn above the other.
    std::pair<engine::MenuItem*, engine::MenuItem*> addButtons(std::vector<int>& pressed) {
        // The callbacks keep a reference to the caller's vector, so it must outlive every press.
        auto* const below = engine::MenuItem::create(kPicture, "", [&pressed] { pressed.push_back(1); });
        auto* const above = engine::MenuItem::create(kPicture, "", [&pressed] { pressed.push_back(2); });
        auto* const menu = pad_->addChild(engine::Menu::create({below, above}));
        below->setPosition({300, 200});
        above->setPosition({600, 200});
        // With the menu at the origin, the buttons' positions are also their places on the screen.
        menu->setPosition({});
        stage_.step(0);
        return {below, above};
    }

    // Must stay above drive_, which is constructed with a reference to it.
    engine::Stage stage_{{.width = 1136, .height = 640, .headless = true}};
    drive::Drive drive_{stage_};
    TouchPad* pad_ = nullptr;
    int backs_ = 0;
};

TEST_F(DriveTest, TapsGoThroughTheDispatchToTheTopmostShownMatch) {
    std::vector<int> pressed;
    auto [below, above] = addButtons(pressed);
    engine::Label* const label = pad_->addChild(engine::Label::create("Start", 30));
    label->setPosition({800, 500});

    expectOk("tap picture loading_logo.png");
    // Both buttons show the same picture, so only the drawing order tells them apart, and the
    // later one is number 2.
    EXPECT_EQ(pressed, std::vector{2});
    above->setVisible(false);
    expectOk("tap picture loading_logo.png");
    EXPECT_EQ(pressed, (std::vector{2, 1})) << "a hidden button is passed over";

    const Json::Value tapped = run("tap text Start");
    EXPECT_EQ(tapped["x"].asInt(), 800);
    EXPECT_EQ(tapped["y"].asInt(), 500);
    // A label takes no touches, so the tap aimed at its centre falls through to the pad.
    EXPECT_EQ(pad_->seen.back(), "ended 800 500");

    label->setVisible(false);
    const Json::Value missing = run("tap text Start");
    EXPECT_FALSE(missing["ok"].asBool());
    EXPECT_EQ(missing["error"].asString(), "no text 'Start' on the screen");
}

TEST_F(DriveTest, TouchesAndKeysArriveAsAPlayerMakesThem) {
    pad_->seen.clear();
    expectOk("tap 10.4 20.6");
    EXPECT_EQ(pad_->seen, (std::vector<std::string>{"began 10 21", "ended 10 21"}));

    pad_->seen.clear();
    expectOk("drag 0 0 100 50");
    // One press, ten moves and one release. Entry 5 is the fifth move, half of the way to 100 50,
    // hence "50 25".
    ASSERT_EQ(pad_->seen.size(), 12u);
    EXPECT_EQ(pad_->seen.front(), "began 0 0");
    EXPECT_EQ(pad_->seen[5], "moved 50 25");
    EXPECT_EQ(pad_->seen.back(), "ended 100 50");

    expectOk("back");
    EXPECT_EQ(backs_, 1);

    // Run before the field below is attached, since typing without a keyboard must fail.
    EXPECT_EQ(run("type hello")["error"].asString(), "no text field has the keyboard");
    engine::TextField* const field = pad_->addChild(engine::TextField::create(24, {300, 40}));
    field->attachKeyboard();
    // The two bytes of "é" must arrive in one piece for the text to come out whole.
    expectOk("type héllo 42");
    EXPECT_EQ(field->text(), "héllo 42");
    // The escaped backslash makes the command hold a backslash and an n, which the driver sends as
    // Enter. The field keeps the "!" but gains no line break.
    expectOk("type !\\n");
    EXPECT_EQ(field->text(), "héllo 42!");
    EXPECT_FALSE(field->hasKeyboard()) << "Enter ends the typing";
}

TEST_F(DriveTest, UntilWaitsInGameTimeAndGivesUpAfterAMinute) {
    // The picture appears only after five seconds of game time, so the until below has to run
    // frames to find it.
    pad_->after(5, [this] { pad_->addChild(engine::Sprite::create(kPicture)); });
    const auto started = std::chrono::steady_clock::now();
    const Json::Value found = run("until picture loading_logo.png");
    EXPECT_TRUE(found["ok"].asBool()) << json::write(found);
    EXPECT_EQ(found["box"].size(), 4u);
    // Five game seconds in under four real ones is possible only if the frames do not sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << "game time runs free";

    const Json::Value lost = run("until text Nowhere");
    EXPECT_FALSE(lost["ok"].asBool());
    EXPECT_EQ(lost["error"].asString(), "no text Nowhere after 60 seconds; the scene is TouchPad");
    // The condition already holds, so this answers without running a frame.
    expectOk("until scene TouchPad");
}

TEST_F(DriveTest, TheClockKeepsToRealTimeWhileAReplyIsAwaited) {
    const auto timed = [this](std::string_view command) {
        const auto started = std::chrono::steady_clock::now();
        expectOk(command);
        return std::chrono::steady_clock::now() - started;
    };
    // Two game seconds must take well under two real ones when no reply is due.
    EXPECT_LT(timed("wait 2"), std::chrono::milliseconds(1500));
    {
        // Counts as a transfer in flight for as long as it lives, so the closing brace sets the
        // clock free again.
        const NetworkActivity::Transfer inFlight;
        // The first frame may start without sleeping, because the previous one can lie more than
        // an interval back; hence a little less than half a second is accepted.
        EXPECT_GE(timed("wait 0.5"), std::chrono::milliseconds(450));
    }
    EXPECT_LT(timed("wait 2"), std::chrono::milliseconds(1500));
}

TEST_F(DriveTest, TreeAndStateReportWhatIsShown) {
    std::vector<int> pressed;
    // Hides the upper button, so just one of the two is expected in the tree.
    addButtons(pressed).second->setVisible(false);
    // Cut off by a clipping parent, or off the screen: not shown.
    auto* const view = pad_->addChild(engine::ScrollView::create({100, 100}, engine::Direction::Vertical));
    // The view is 100 by 100, so a child at 500, 500 lies wholly outside it, while one centred at
    // 95, 50 sticks out past the right edge and is only partly cut.
    view->setPosition({900, 100});
    view->addChild(engine::Label::create("Clipped", 20))->setPosition({500, 500});
    // Inside the clip and shown, but flagged: the clip may cut it on purpose.
    view->addChild(engine::Label::create("Cut", 20))->setPosition({95, 50});
    pad_->addChild(engine::Label::create("Offscreen", 20))->setPosition({-400, 300});
    // Not added to any scene: asking for the file is enough to put its name on the missing list.
    engine::Sprite::create("no_such_picture.png");

    const Json::Value tree = run("tree");
    ASSERT_TRUE(tree["ok"].asBool());
    std::vector<std::string> shown;
    // Flattens each node to its class, a colon, and its picture or text, in the order of the
    // answer, so one comparison checks content and drawing order together.
    for (const Json::Value& node : tree["nodes"]) {
        shown.push_back(node["class"].asString() + ":" + node.get("picture", "").asString() +
                        node.get("text", "").asString());
    }
    // A button's look is drawn behind it; the scroll view's content is a plain node.
    EXPECT_EQ(shown, (std::vector<std::string>{"Scene:", "TouchPad:", "Menu:", "Sprite:" + std::string(kPicture),
                                               "MenuItem:", "ScrollView:", "Node:", "Label:Cut"}));
    // What lies inside the scroll view, its content and the label, is flagged; the view itself is not.
    for (const Json::Value& node : tree["nodes"]) {
        const std::string what = node["class"].asString() + node.get("text", "").asString();
        EXPECT_EQ(node.get("clipped", false).asBool(), what == "Node" || what == "LabelCut") << what;
    }

    const Json::Value state = run("state");
    EXPECT_EQ(state["scene"].asString(), "TouchPad");
    EXPECT_TRUE(state["uid"].isInt());
    // The main layer is a TouchPad, not a battle, so the key is present but null.
    EXPECT_TRUE(state["round"].isNull());
    ASSERT_EQ(state["missing"].size(), 1u);
    EXPECT_EQ(state["missing"][0].asString(), "no_such_picture.png");
}

TEST_F(DriveTest, BadCommandsFail) {
    // Covers an unknown name, missing words, words that are not numbers, a value out of range, a
    // surplus word and an unknown kind. "until colour red" has enough words but matches neither
    // kind, so it ends as an unknown command.
    for (const char* const command : {"jump", "wait", "wait soon", "wait -1", "tap 1", "tap 1 y", "until scene",
                                      "drag 1 2 3", "tree now", "until colour red"}) {
        const Json::Value answer = run(command);
        EXPECT_FALSE(answer["ok"].asBool()) << command;
        EXPECT_FALSE(answer["error"].asString().empty()) << command;
    }
}

}  // namespace
