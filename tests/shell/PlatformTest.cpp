#include <fstream>
#include <regex>

#include "ShellFixture.h"
#include "engine/Files.h"
#include "shell/DesktopPlatform.h"

namespace {

namespace fs = std::filesystem;

// An unreadable file gives a fixed text instead of an error, so a comparison fails with a message
// that shows the reason.
std::string contentsOf(const fs::path& file) {
    return engine::files::read(file).value_or("(unreadable)");
}

class PlatformTest : public ShellFixture {
protected:
    // Every call builds a new platform on the same folder, which acts like starting the program
    // again. With opens set to false the browser call is still recorded but reports failure.
    shell::DesktopPlatform platform(bool opens = true) {
        // The callback keeps a pointer to the fixture, so a platform must not outlive its test;
        // opens is copied because the parameter is gone once this method returns.
        return shell::DesktopPlatform(folder_, [this, opens](const fs::path& file) {
            opened_.push_back(file);
            return opens;
        });
    }
    std::vector<fs::path> opened_;
};

TEST_F(PlatformTest, TheDeviceIdIsRandomAndKeptPrivately) {
    const std::string first = platform().getDeviceId().value();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    // The two calls use separate objects, so an equal id can only have come through the file.
    EXPECT_EQ(platform().getDeviceId(), first) << "a second start reads the same id";
    EXPECT_EQ(permissionsOf(folder_ / "device-id"), 0600u);

    // Another home is another device.
    const fs::path other = folder_ / "other";
    fs::create_directory(other);
    EXPECT_NE(shell::DesktopPlatform(other).getDeviceId(), first);

    // A damaged file is replaced, not passed on.
    std::ofstream(folder_ / "device-id") << "not an id\n";
    const std::string replaced = platform().getDeviceId().value();
    EXPECT_TRUE(std::regex_match(replaced, std::regex("[0-9a-f]{32}"))) << replaced;
    EXPECT_EQ(contentsOf(folder_ / "device-id"), replaced + "\n");
}

TEST_F(PlatformTest, TheFeedbackPageIsWrittenForTheUserAloneAndOpened) {
    shell::DesktopPlatform desktop = platform();
    const std::string page = "<form action='http://127.0.0.1:8000/feedback'><input name='sk' value='secret'></form>";
    desktop.setFeedbackUrl(page);
    desktop.runFeedback();
    // Comparing the whole list also proves that the page was opened just once.
    ASSERT_EQ(opened_, std::vector{folder_ / "feedback.html"});
    EXPECT_EQ(contentsOf(opened_[0]), page);
    EXPECT_EQ(permissionsOf(opened_[0]), 0600u);
    EXPECT_FALSE(wasLogged("secret")) << "the login key stays out of the log";

    // Without a browser the player is told where the page is.
    shell::DesktopPlatform browserless = platform(false);
    browserless.setFeedbackUrl(page);
    browserless.runFeedback();
    EXPECT_TRUE(wasLogged((folder_ / "feedback.html").string()));
}

TEST_F(PlatformTest, APackageIsOnlyReported) {
    shell::DesktopPlatform desktop = platform();
    const std::string folder = desktop.initApkDir().value();
    // The path ends in a slash, so a file name can be appended directly, as is done below.
    EXPECT_EQ(folder, (folder_ / "packages").string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));

    const std::string package = folder + "quorvant-1.1.apk";
    // The package is really a script that would create the file "ran", and it is made executable.
    // If installing ever started it, the last check would find that file.
    std::ofstream(package) << "#!/bin/sh\ntouch " << (folder_ / "ran").string() << "\n";
    fs::permissions(package, fs::perms::owner_all);
    desktop.installApk(package);
    EXPECT_TRUE(wasLogged(package));
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(fs::exists(folder_ / "ran"));
}

TEST_F(PlatformTest, ServicesThatDoNotExistSaySo) {
    shell::DesktopPlatform desktop = platform();
    EXPECT_EQ(desktop.getChargeStatus(), std::nullopt);
    EXPECT_EQ(desktop.getChargeStatus(), std::nullopt);
    // Two calls, one log entry: a status asked for again and again must not fill the log.
    EXPECT_EQ(logged_.size(), 1u) << "a polled status is reported once";
    EXPECT_TRUE(wasLogged("no payment service"));
    EXPECT_FALSE(desktop.onClickLogin());
    EXPECT_TRUE(wasLogged("no social sign-in"));
}

TEST_F(PlatformTest, AnUnusableHomeStillGivesAnId) {
    // A plain file stands where the parent folder should be, so the home cannot be created and
    // nothing can be saved in it.
    const fs::path blocked = folder_ / "file";
    std::ofstream(blocked) << "in the way";
    shell::DesktopPlatform desktop(blocked / "home");
    EXPECT_TRUE(desktop.getDeviceId().has_value());
    // With no file to read back, the id has to be remembered by the object itself.
    EXPECT_EQ(desktop.getDeviceId(), desktop.getDeviceId()) << "the same for the whole run";
    EXPECT_EQ(desktop.initApkDir(), std::nullopt);
}

}  // namespace
