/*
 * Sets up a game home and database for update tests and drives a run against a far end on this
 * machine. A test gives FileServer a handler that plays the server, then calls runUpdate, which
 * starts the run and advances the engine's timers until Screen is told of the end. FileServer
 * answers on its own thread, so the request heads are behind a mutex and its flags are atomic.
 */
#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/SQLite3DB.h"
#include "data/VersionUpdate.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/support/Loopback.h"
#include "tests/support/ServerProcess.h"

namespace update_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    // A file that cannot be opened reads as empty.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A far end written in the test: each connection's request head goes to the handler, which answers as it likes.
class FileServer {
public:
    using Handler = std::function<void(loopback::Socket& client, const std::string& head)>;

    explicit FileServer(Handler handler) : handler_(std::move(handler)) {
        // Serves one connection at a time: a handler that holds its client keeps the next one
        // waiting. The client closes when the loop body ends, which tells the reader that the
        // answer is over.
        thread_ = std::thread([this] {
            while (!stopping_) {
                loopback::Socket client = listener_.accept();
                // The destructor's wake-up connection is not a request and must not reach the
                // handler.
                if (stopping_) break;
                const std::string head = client.readUntil();
                {
                    const std::lock_guard lock(mutex_);
                    // Stored before the handler answers, so a test that has the reply also finds
                    // its head.
                    heads_.push_back(head);
                }
                handler_(client, head);
            }
        });
    }
    ~FileServer() {
        // Both flags are set before the wake-up connection, because the thread may be blocked in
        // accept and looks at stopping_ as soon as that returns. The join must finish before the
        // members that the thread uses are destroyed.
        stopping_ = true;
        released = true;
        loopback::Socket wake(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(listener_.port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        connect(wake.descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        thread_.join();
    }

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + listener_.portText() + std::string(path);
    }
    const std::string& port() const { return portText_; }
    std::vector<std::string> heads() const {
        const std::lock_guard lock(mutex_);
        return heads_;
    }

    /// Lets a handler that holds its connection open go on.
    std::atomic<bool> released = false;

private:
    loopback::Listener listener_;
    std::string portText_ = listener_.portText();
    Handler handler_;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> heads_;
    std::thread thread_;
};

inline std::string httpReply(std::string_view status, std::string_view headers, std::string_view body) {
    // The headers must be empty or end in CR LF, as Content-Length follows directly. A body of abc
    // gives a length of 3.
    return "HTTP/1.0 " + std::string(status) + "\r\n" + std::string(headers) +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

inline std::string versionReply(std::string_view packs) {
    // The packs go in as they are: JSON values parted by commas, or nothing for an empty list.
    return httpReply("200 OK", "", R"({"msg":"1","errorMsg":"0","data":{"v":[)" + std::string(packs) + "]}}");
}

/// The screen that a run reports to.
class Screen : public engine::Object {
public:
    void finished() { ++finishedCalls; }
    void downloading() { shownSizes.push_back(VersionUpdate::getCurrentDownloadSize()); }
    void unpacking() { ++unpackCalls; }
    void forceInstall() { ++forceCalls; }

    int finishedCalls = 0;
    int unpackCalls = 0;
    int forceCalls = 0;
    std::vector<std::uint64_t> shownSizes;
};

inline const DBUcc kSavedLogin{
    .uid = 41, .sk = "saved-key", .sort = 1, .nick_name = "Kestrel", .area_id = 1, .cid = 103};

/// A fresh home holding the packaged database with one saved login, and the configuration server's address.
class UpdateTest : public testing::Test {
protected:
    UpdateTest() {
        // The third fixture made in process 812 gets quorvant-update-812-3, so test programs
        // running side by side do not share a home.
        home = fs::temp_directory_path() /
               ("quorvant-update-" + std::to_string(getpid()) + "-" + std::to_string(++count()));
        fs::remove_all(home);
        fs::create_directories(home / "game");
        engine::files::setWritablePath((home / "game").string() + "/");
        engine::files::setSearchPaths({engine::files::packagedFolder()});
        // The sink holds this fixture, so the destructor has to remove it before the log is gone.
        engine::setLogSink([this](std::string_view line) {
            const std::lock_guard lock(logMutex);
            log.append(line) += '\n';
        });
        database().openDB();
        database().saveUcc({kSavedLogin}, kSavedLogin.area_id, kSavedLogin.cid);
        SERVER_IP = "127.0.0.1";
        screen = engine::make<Screen>();
    }
    ~UpdateTest() override {
        // The update and its screen go first, while the network and database are still up. The
        // folder goes last, after the database is closed.
        update = nullptr;
        screen = nullptr;
        engine::freeUnheldObjects();
        NetworkActivity::stopAll();
        database().closeDB();
        engine::setLogSink(nullptr);
        fs::remove_all(home);
    }

    static SQLite3DB& database() { return *SQLite3DB::getSQLite3DB(); }
    fs::path gameFile(std::string_view path) const { return home / "game" / path; }

    void makeUpdate() {
        update = engine::make<VersionUpdate>(screen.get(), &Screen::finished, &Screen::downloading, &Screen::unpacking,
                                             &Screen::forceInstall);
    }
    /// Starts a run and lets game time pass, a little faster than real time, until it reports its end.
    [[nodiscard]] bool runUpdate() {
        if (!update) makeUpdate();
        // Taken before the start, so an end reported within executeUpdate counts and an earlier
        // run's does not: on a second run this is 1 and the loop waits for 2.
        const int before = screen->finishedCalls;
        update->executeUpdate();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // Fifty turns make one second of game time and sleep for at least 250 ms.
            engine::advanceTimers(0.02);
            if (screen->finishedCalls > before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    /// Whether the database is open and still knows the saved login.
    static bool loginKept() {
        const std::vector<DBUcc> logins = database().getUccList(kSavedLogin.area_id, kSavedLogin.cid);
        // A second login under the same area and cid fails the check too.
        return logins.size() == 1 && logins[0].uid == kSavedLogin.uid && logins[0].sk == kSavedLogin.sk;
    }
    static int dataVersion() { return database().selectDBVersion().online_version; }
    std::string updateList() const { return readFile(gameFile("update/updateFile.xml")); }

    static int& count() {
        static int made = 0;
        return made;
    }

    fs::path home;
    std::mutex logMutex;
    std::string log;
    engine::Ref<Screen> screen;
    engine::Ref<VersionUpdate> update;
};

}  // namespace update_test
