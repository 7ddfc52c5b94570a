/*
 * Answers the game's platform requests on a desktop. The device id, the package folder and the
 * feedback page live under home_, while requests that have no counterpart here are logged and
 * declined. Failures are logged too, and the game carries on.
 */
#include "shell/DesktopPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <random>
#include <thread>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"

// POSIX leaves it to the program to declare this variable; the spawned opener inherits the
// environment through it.
extern char** environ;

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDeviceIdFile = "device-id";
constexpr const char* kPackageFolder = "packages";
constexpr const char* kFeedbackFile = "feedback.html";
constexpr std::size_t kDeviceIdLength = 32;

// Accepts exactly 32 lowercase hex digits, so an id in capitals or one cut short counts as
// unusable.
bool isDeviceId(const std::string& text) {
    return text.size() == kDeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string newDeviceId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(kDeviceIdLength, '0');
    for (char& c : id) c = kDigits[digit(source)];
    return id;
}

}  // namespace

DesktopPlatform::DesktopPlatform(fs::path home, Opener opener) : home_(std::move(home)), opener_(std::move(opener)) {}

// Looks in memory, then in the file, and makes a new id last. A file with unusable content is
// overwritten.
std::optional<std::string> DesktopPlatform::getDeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const fs::path file = home_ / kDeviceIdFile;
    std::string kept = engine::files::read(file).value_or("");
    // Removes the newline that is added on writing; with it the length check would fail.
    if (!kept.empty() && kept.back() == '\n') kept.pop_back();
    if (isDeviceId(kept)) return deviceId_ = kept;

    // Set before the write, so the id stays the same for this run even if the file cannot be kept.
    deviceId_ = newDeviceId();
    if (!engine::files::write(file, deviceId_ + '\n')) {
        engine::log("quorvant: cannot keep the device id in " + file.string() + "; the next start makes a new one");
    }
    return deviceId_;
}

std::optional<std::string> DesktopPlatform::initApkDir() {
    const fs::path folder = home_ / kPackageFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    // The return value of create_directories is no help, as it is false for a folder that already
    // exists.
    if (error || !fs::is_directory(folder)) {
        engine::log("quorvant: cannot make the package folder " + folder.string());
        return std::nullopt;
    }
    // The closing slash lets a file name be appended directly.
    return folder.string() + "/";
}

void DesktopPlatform::installApk(const std::string& path) {
    engine::log("quorvant: a new application package was downloaded to " + path +
                "; this edition installs nothing itself");
}

void DesktopPlatform::runFeedback() {
    const fs::path file = home_ / kFeedbackFile;
    if (!engine::files::write(file, feedbackPage_)) {
        engine::log("quorvant: cannot write the feedback page to " + file.string());
        return;
    }
    // If no opener can be started, the log tells the player where to find the page.
    if (!opener_(file)) engine::log("quorvant: the feedback page is in " + file.string() + "; open it in a browser");
}

std::optional<int> DesktopPlatform::getChargeStatus() {
    // The purchase screens poll this; once is enough to say so.
    if (!std::exchange(toldNoPayment_, true)) engine::log("quorvant: this edition has no payment service");
    return std::nullopt;
}

bool DesktopPlatform::onClickLogin() {
    engine::log("quorvant: this edition has no social sign-in");
    return false;
}

bool DesktopPlatform::openWithDesktop(const fs::path& file) {
    const std::string path = file.string();
    char program[] = "xdg-open";
    // The list must end with a null pointer. The cast only satisfies the signature, as the spawn
    // does not modify the strings.
    char* const arguments[] = {program, const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
    // The browser may take its time; reaping the opener must not hold up the game.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // True means that the opener was started, not that it managed to show the file.
    return true;
}

}  // namespace shell
