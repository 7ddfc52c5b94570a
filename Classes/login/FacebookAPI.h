#pragma once

#include <functional>
#include <string>

/// The player signed in through the social network, "-1" in every text until then.
struct FacebookUser {
    int uid = -1;
    std::string id = "-1";
    std::string name = "-1";
    std::string firstName = "-1";
    std::string lastName = "-1";
    std::string link = "-1";
    std::string userName = "-1";
    std::string birthday = "-1";
    std::string location = "-1";
};

extern FacebookUser facebookUser;
/// The shell's sign-in screen, in slash form.
extern std::string facebookSDKPackageName;

/// Social sign-in through the shell. Nothing in the game starts it; without such a service in the shell it does
/// nothing.
class FacebookAPI {
public:
    using Callback = std::function<void()>;
    FacebookAPI() = delete;

    /// Asks the shell to sign in; the answers are not waited for.
    static void login(Callback success, Callback failure, Callback cancel);
    static void loadUserIsLogin(Callback) {}
    static void logout() {}
    static void loadUserInfo(Callback, Callback) {}
    static void share(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) {}
};
