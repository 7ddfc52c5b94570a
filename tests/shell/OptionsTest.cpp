/*
 * Feeds command lines to the option reader and checks what comes back: filled options, an empty
 * result after printing help, or a UsageError. The default home depends on environment variables,
 * so tests of it set these first.
 */
#include <sstream>

#include "ShellFixture.h"
#include "shell/Options.h"

namespace {

using Arguments = std::vector<const char*>;

class OptionsTest : public ShellFixture {
protected:
    // Takes the arguments by value because it puts the program name in front, as main would
    // receive it; the caller's list stays unchanged.
    std::optional<shell::Options> read(Arguments arguments) {
        arguments.insert(arguments.begin(), "quorvant");
        return shell::readOptions(static_cast<int>(arguments.size()), arguments.data(), "quorvant", "Plays", help_);
    }
    // Receives the help text, so a test can search it instead of the real output.
    std::ostringstream help_;
};

TEST_F(OptionsTest, DefaultsFollowTheDataFolderAndTheChannel) {
    setEnvironment("XDG_DATA_HOME", "/data");
    const auto options = read({});
    ASSERT_TRUE(options);
    // The channel is the last part of the default home, so each channel has its own folder:
    // --channel 2 turns /data/quorvant/103 into /data/quorvant/2.
    EXPECT_EQ(options->home, "/data/quorvant/103");
    EXPECT_EQ(options->channel, 103);
    // An empty host means that no server was named.
    EXPECT_EQ(options->serverHost, "");
    EXPECT_EQ(options->width, 1136);
    EXPECT_EQ(options->height, 640);
    EXPECT_EQ(read({"--channel", "2"})->home, "/data/quorvant/2");

    // A relative data folder counts as none.
    setEnvironment("XDG_DATA_HOME", "relative");
    setEnvironment("HOME", "/users/ann");
    EXPECT_EQ(read({"--channel=3"})->home, "/users/ann/.local/share/quorvant/3");
    setEnvironment("HOME", nullptr);
    // XDG_DATA_HOME is still relative here and HOME is gone, so no default folder can be formed
    // and reading fails rather than choosing some other place.
    EXPECT_THROW(read({}), shell::UsageError);
    // A named home needs neither.
    EXPECT_EQ(read({"--home", "/games/q"})->home, "/games/q");
}

TEST_F(OptionsTest, TakesTheGivenValues) {
    const auto options = read({"--home", "saves/../mine", "--server", "10.1.2.3:8080", "--size", "960x640"});
    ASSERT_TRUE(options);
    // A relative home is made absolute from the current folder and its ".." is resolved:
    // saves/../mine becomes mine.
    EXPECT_EQ(options->home, std::filesystem::current_path() / "mine");
    EXPECT_EQ(options->serverHost, "10.1.2.3");
    EXPECT_EQ(options->serverPort, "8080");
    EXPECT_EQ(options->width, 960);
    EXPECT_EQ(options->height, 640);
}

TEST_F(OptionsTest, RefusesBadOptionsInOneLine) {
    // Each case pairs a command line with a word its message must contain, so the player learns
    // which option was wrong. Ports 0 and 65536 lie just outside the valid range of 1 to 65535.
    const std::vector<std::pair<Arguments, std::string>> cases = {
        {{"--bogus"}, "bogus"},
        {{"--home"}, "home"},
        {{"stray"}, "arguments"},
        {{"--channel", "two"}, "channel"},
        {{"--channel", "-1"}, "--channel"},
        {{"--server", "nohost"}, "--server"},
        {{"--server", ":29002"}, "--server"},
        {{"--server", "host:0"}, "--server"},
        {{"--server", "host:65536"}, "--server"},
        {{"--server", "host:12ab"}, "--server"},
        {{"--size", "800"}, "--size"},
        {{"--size", "100x100"}, "--size"},
        {{"--size", "1136x640x2"}, "--size"},
        {{"--size", "99999x640"}, "--size"},
    };
    for (const auto& [arguments, mention] : cases) {
        SCOPED_TRACE(arguments.front());
        try {
            read(arguments);
            // Reached only when nothing was thrown. Exceptions of other types are not caught here,
            // so they fail the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const shell::UsageError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(mention), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST_F(OptionsTest, HelpIsPrintedInsteadOfOptions) {
    // Help wins even after valid options, and the empty result tells the caller not to start.
    EXPECT_FALSE(read({"--size", "960x640", "--help"}));
    EXPECT_NE(help_.str().find("Usage: quorvant"), std::string::npos);
    for (const char* const option : {"--home DIR", "--server HOST:PORT", "--channel N", "--size WxH"}) {
        EXPECT_NE(help_.str().find(option), std::string::npos) << option;
    }
}

}  // namespace
