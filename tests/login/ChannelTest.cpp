/*
 * Runs the channel interface and the social sign-in over a small platform shell that the tests
 * control. The login outcome is not delivered by a call: a test writes channelUser.loginStatus and
 * lets stage time pass until the interface's timer notices it. The device id and the login status
 * are globals, so the fixture restores them after each test.
 */
#include "data/ChannelUserEntity.h"
#include "hall/ChannelInterface.h"
#include "login/FacebookAPI.h"
#include "socket/Platform.h"
#include "tests/common/KitTest.h"

namespace {

/// A shell that knows the device and offers a social sign-in.
struct Shell : Platform {
    std::optional<std::string> getDeviceId() override { return device; }
    bool onClickLogin() override {
        ++signIns;
        return true;
    }
    std::optional<std::string> device;
    int signIns = 0;
};

/// The channel interface and the social sign-in, over a shell of the test's own.
class Channel : public KitTest {
protected:
    Channel() { setPlatform(&shell); }
    // The shell is a member and dies with the fixture, so the platform pointer is cleared first.
    ~Channel() override {
        setPlatform(nullptr);
        imei = "-1";
        channelUser.loginStatus = ChannelUserEntity::kLoginPending;
    }

    Shell shell;
};

TEST_F(Channel, TheDeviceIsWhatTheShellSaysOrStaysUnknown) {
    // Constructing the interface is what asks the shell for the device; with no answer, imei keeps
    // its "-1".
    ChannelInterface unknown;
    EXPECT_EQ(imei, "-1");
    shell.device = "d3v1c3";
    ChannelInterface known;
    EXPECT_EQ(imei, "d3v1c3");
}

TEST_F(Channel, ALoginWaitsForTheChannelsAnswerOnOneTimerAndHearsItOnce) {
    int successes = 0;
    int failures = 0;
    ChannelInterface channel([&] { ++successes; }, [&] { ++failures; });
    channel.channelLogin();
    channel.channelLogin();
    EXPECT_TRUE(channel.isTimerRunning());
    run(1);
    EXPECT_EQ(successes + failures, 0) << "no channel has answered";

    channelUser.loginStatus = ChannelUserEntity::kLoginSucceeded;
    run(1);
    EXPECT_EQ(successes, 1) << "two logins share one timer";
    EXPECT_FALSE(channel.isTimerRunning());

    for (const int refused : {ChannelUserEntity::kLoginFailed, ChannelUserEntity::kLoginRefused}) {
        channelUser.loginStatus = refused;
        // The timer stopped after the success, so channelLogout() is what starts the wait again.
        // Each refusal is heard once, which gives 2 failures in all.
        channel.channelLogout();
        run(1);
    }
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 1);
}

TEST_F(Channel, EachEditionHasItsLanguage) {
    struct Case {
        int channel;
        int language;
    };
    for (const Case& c : {Case{103, Language::kChinese}, Case{1, Language::kChinese}, Case{3, Language::kVietnamese},
                          Case{13, Language::kVietnamese}, Case{2, Language::kEnglish}, Case{16, Language::kEnglish},
                          Case{18, Language::kEnglish}, Case{500, Language::kEnglish}}) {
        EXPECT_EQ(channelUser.languageOf(c.channel), c.language) << c.channel;
    }
}

TEST_F(Channel, TheSocialSignInAsksTheShellOnceAndWaitsForNothing) {
    bool answered = false;
    // The three callbacks share one flag, so a call to any of them would show.
    FacebookAPI::login([&] { answered = true; }, [&] { answered = true; }, [&] { answered = true; });
    EXPECT_EQ(shell.signIns, 1);
    run(1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(facebookUser.uid, -1);
    EXPECT_EQ(facebookUser.name, "-1");
}

}  // namespace
