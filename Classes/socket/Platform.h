#pragma once

#include <optional>
#include <string>

/// What only the program around the game can do. The shell installs its own; this base answers nothing.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::optional<std::string> getDeviceId() { return std::nullopt; }
    /// The folder, ending in "/", for a downloaded application package.
    virtual std::optional<std::string> initApkDir() { return std::nullopt; }
    virtual void installApk(const std::string& /*path*/) {}
    /// Takes the whole feedback page, which `runFeedback` then shows.
    virtual void setFeedbackUrl(const std::string& /*page*/) {}
    virtual void runFeedback() {}
    /// The status of the purchase in progress; nothing where there is no payment service.
    virtual std::optional<int> getChargeStatus() { return std::nullopt; }
    /// Starts a social sign-in; false where there is no such service.
    virtual bool onClickLogin() { return false; }
};

Platform& platform();
/// Whether a shell has installed its platform.
bool hasPlatform();
/// `platform` must outlive its use; null takes it away again.
void setPlatform(Platform* platform);
