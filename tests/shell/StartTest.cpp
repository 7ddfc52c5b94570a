/*
 * Checks how the game starts, from the launcher's options to its first frame. GameSetup turns the
 * options into process-wide state such as the channel, the server address, the file paths and the
 * platform. The channel and the address are globals that outlive a test, so StartTest captures
 * them when it is constructed and writes them back in TearDown. The last test runs the whole
 * chain: the setup supplies the stage's options, and the stage exists before the game is launched.
 */
#include <fstream>

#include "AppDelegate.h"
#include "ShellFixture.h"
#include "data/User.h"
#include "engine/Files.h"
#include "shell/GameSetup.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"

namespace {

namespace fs = std::filesystem;

TEST(DesignSize, FollowsTheWindowsShape) {
    // The shape decides, not the number of pixels: 960x640 and 1920x1280 are both exactly 1.5 and
    // take the small design, while 961x640, about 1.502, already takes the wide one.
    const std::vector<std::pair<engine::Size, engine::Size>> cases = {
        {{1280, 800}, kWideDesign}, {{1024, 768}, kSmallDesign}, {{960, 640}, kSmallDesign},
        {{961, 640}, kWideDesign},  {{1136, 640}, kWideDesign},  {{1920, 1280}, kSmallDesign},
    };
    for (const auto& [frame, design] : cases) {
        EXPECT_EQ(designSizeFor(frame), design) << frame.width << "x" << frame.height;
    }
}

class StartTest : public ShellFixture {
protected:
    shell::Options options(const fs::path& home) {
        shell::Options options;
        options.home = home;
        options.channel = 3;
        options.serverHost = "127.0.0.2";
        options.serverPort = "4321";
        options.width = 1024;
        options.height = 768;
        return options;
    }
    void TearDown() override {
        channel_id = savedChannel_;
        SERVER_IP = savedHost_;
        SERVER_POTR = savedPort_;
        user.reset();
        ShellFixture::TearDown();
    }

private:
    // Member initializers run before SetUp and the test body, so these hold what the globals were
    // before a GameSetup wrote to them.
    int savedChannel_ = channel_id;
    std::string savedHost_ = SERVER_IP;
    std::string savedPort_ = SERVER_POTR;
};

TEST_F(StartTest, AnUnusableHomeIsRefusedInOneLine) {
    std::ofstream(folder_ / "file") << "in the way";
    // The first home is an ordinary file, the second a path below that file, where no directory
    // can be created.
    for (const fs::path& home : {folder_ / "file", folder_ / "file" / "below"}) {
        try {
            shell::GameSetup setup(options(home));
            ADD_FAILURE() << home << " was accepted";
        } catch (const shell::UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(home.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(hasPlatform());
}

TEST_F(StartTest, TheOptionsBecomeTheGames) {
    const fs::path home = folder_ / "new" / "home";
    {
        // The inner scope ends the setup's life before the last check, which expects the platform
        // to be gone with it.
        const shell::GameSetup setup(options(home));
        EXPECT_TRUE(fs::is_directory(home));
        EXPECT_EQ(engine::files::writablePath(), home.string() + "/");
        EXPECT_EQ(engine::files::searchPaths(), std::vector{engine::files::packagedFolder()});
        EXPECT_EQ(channel_id, 3);
        EXPECT_EQ(SERVER_IP, "127.0.0.2");
        EXPECT_EQ(SERVER_POTR, "4321");
        EXPECT_TRUE(dynamic_cast<shell::DesktopPlatform*>(&platform()));
        // Two directory iterators compare equal here when the first is already at its end, which
        // means an empty folder.
        EXPECT_EQ(fs::directory_iterator(home), fs::directory_iterator()) << "nothing is left in the home";
    }
    EXPECT_FALSE(hasPlatform());
}

TEST_F(StartTest, TheGameStartsOnTheUpdateSceneAndFollowsTheBackground) {
    // Declared before the stage and the game, so it is destroyed after both.
    const shell::GameSetup setup(options(folder_));
    engine::Stage stage(setup.stageOptions(true));
    AppDelegate game;
    ASSERT_TRUE(game.onLaunched());
    EXPECT_EQ(stage.size(), kSmallDesign) << "a 1024x768 window is narrower than the wide design";
    EXPECT_EQ(stage.frameInterval(), 1.0 / 60);
    ASSERT_TRUE(user) << "the player record exists before the first scene runs";

    stage.step(stage.frameInterval());
    ASSERT_TRUE(stage.scene());
    std::vector<std::string> pictures;
    // Pictures are gathered in child order, so front() below is the first child's.
    for (const auto& child : stage.scene()->mainLayer()->children()) pictures.push_back(child->shownPicture());
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front(), "login_bg_960.jpg") << "the update scene shows the narrow backdrop first";
    EXPECT_TRUE(engine::missingResources().empty());

    game.onBackground();
    EXPECT_TRUE(stage.isPaused());
    game.onForeground();
    EXPECT_FALSE(stage.isPaused());
    stage.clear();
    game.onQuit();
}

}  // namespace
