#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "socket/Platform.h"

namespace shell {

/// What a desktop can do of the platform's calls. Everything it keeps lies in the game's home folder.
class DesktopPlatform : public Platform {
public:
    /// Shows a local file to the player; false when it could not.
    using Opener = std::function<bool(const std::filesystem::path&)>;

    /// The default opener hands the file to the desktop's browser.
    explicit DesktopPlatform(std::filesystem::path home, Opener opener = openWithDesktop);

    /// Random, made on first use and kept in the home folder.
    std::optional<std::string> getDeviceId() override;
    std::optional<std::string> initApkDir() override;
    /// Installs nothing: a desktop edition is not updated that way, so it only says where the package is.
    void installApk(const std::string& path) override;
    void setFeedbackUrl(const std::string& page) override { feedbackPage_ = page; }
    /// The page carries the player's login key, so only the player may read its file.
    void runFeedback() override;
    std::optional<int> getChargeStatus() override;
    bool onClickLogin() override;

    /// Through xdg-open, when the desktop has it.
    static bool openWithDesktop(const std::filesystem::path& file);

private:
    std::filesystem::path home_;
    Opener opener_;
    std::string deviceId_;
    std::string feedbackPage_;
    bool toldNoPayment_ = false;
};

}  // namespace shell
