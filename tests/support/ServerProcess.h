#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Frame.h"
#include "protocol/Json.h"
#include "protocol/Url.h"
#include "tests/support/Loopback.h"

extern char** environ;

namespace server_test {

/// A folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-server-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Connects to a port of the loopback interface.
inline loopback::Socket connectTo(int port) {
    loopback::Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (::connect(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    return socket;
}

/// Everything that one connection gives until the server closes it.
inline std::string exchange(int port, std::string_view bytes) {
    loopback::Socket socket = connectTo(port);
    socket.write(bytes);
    std::string answer;
    for (std::string piece; !(piece = socket.read(4096)).empty();) answer += piece;
    return answer;
}

/// The JSON body of an HTTP answer; null when it has none.
inline Json::Value bodyOf(const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    if (end == std::string::npos) return {};
    return json::parse(std::string_view(answer).substr(end + 4)).value_or(Json::Value());
}

/// The query of a request, each value encoded as the game encodes it.
inline std::string query(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters)
        text += (text.empty() ? "" : "&") + UrlEncode(name) + '=' + UrlEncode(value);
    return text;
}

/// What the program printed and its exit status, for runs that end by themselves.
struct Finished {
    int status = -1;
    std::string output;
};

/// A started process and the pipe end from which its output, both streams, can be read.
struct Spawned {
    pid_t pid;
    int output;
};

inline Spawned spawn(const std::string& program, std::vector<std::string> options) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    options.insert(options.begin(), program);
    std::vector<char*> arguments;
    for (std::string& option : options) arguments.push_back(option.data());
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failed) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start " + program);
    }
    return {pid, pipe[0]};
}

/// Runs the program, by default the server, to its end.
inline Finished runToEnd(std::vector<std::string> options, const std::string& program = QUORVANT_SERVER_PROGRAM) {
    const Spawned spawned = spawn(program, std::move(options));
    Finished finished;
    char bytes[4096];
    for (ssize_t got; (got = ::read(spawned.output, bytes, sizeof bytes)) > 0;) finished.output.append(bytes, got);
    ::close(spawned.output);
    int status = 0;
    if (waitpid(spawned.pid, &status, 0) == spawned.pid && WIFEXITED(status)) finished.status = WEXITSTATUS(status);
    return finished;
}

/// The real quorvant-server on free ports, in the home given, with its output kept.
class ServerProcess {
public:
    /// `options` go to every run, such as "--seed=N".
    explicit ServerProcess(std::filesystem::path home, std::vector<std::string> options = {})
        : home_(std::move(home)), options_(std::move(options)) {
        start();
    }
    ~ServerProcess() { stop(SIGTERM); }

    /// Its roles' HTTP ports, from the server list.
    struct Ports {
        int configuration = 0, account = 0, lobby = 0, battle = 0, chat = 0, battleSocket = 0, chatSocket = 0;
    };

    void start() {
        {
            const std::lock_guard lock(mutex_);
            runStart_ = output_.size();
        }
        std::vector<std::string> arguments{"--home=" + home_.string(), "--port=0"};
        arguments.insert(arguments.end(), options_.begin(), options_.end());
        const Spawned spawned = spawn(QUORVANT_SERVER_PROGRAM, std::move(arguments));
        pid_ = spawned.pid;
        reader_ = std::thread([this, from = spawned.output] {
            char bytes[4096];
            for (ssize_t got; (got = ::read(from, bytes, sizeof bytes)) > 0;) {
                const std::lock_guard lock(mutex_);
                output_.append(bytes, static_cast<std::size_t>(got));
                changed_.notify_all();
            }
            ::close(from);
            const std::lock_guard lock(mutex_);
            ended_ = true;
            changed_.notify_all();
        });
        try {
            readPorts();
        } catch (...) {
            stop(SIGKILL);
            throw;
        }
    }

    /// Ends it with this signal and waits for it; true when it ended of itself with status 0.
    bool stop(int signal) {
        if (pid_ <= 0) return false;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        if (reader_.joinable()) reader_.join();
        {
            const std::lock_guard lock(mutex_);
            ended_ = false;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// All that it printed so far, over every run.
    std::string output() const {
        const std::lock_guard lock(mutex_);
        return output_;
    }

    /// Everything in its home, bytes of every file one after the other: no secret may be in there.
    std::string everythingStored() const {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(file), {});
        }
        return bytes;
    }

    Json::Value get(int port, std::string_view path, std::string_view query = "") const {
        return bodyOf(
            server_test::exchange(port, "GET " + std::string(path) + '?' + std::string(query) + " HTTP/1.0\r\n\r\n"));
    }
    Json::Value post(int port, std::string_view path,
                     const std::vector<std::pair<std::string, std::string>>& parameters) const {
        return bodyOf(server_test::exchange(port, "POST " + std::string(path) + '?' + server_test::query(parameters) +
                                                      " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    }

    const Ports& ports() const { return ports_; }

private:
    void readPorts() {
        // The first line of this run says that it is ready.
        std::string first;
        {
            std::unique_lock lock(mutex_);
            const std::size_t from = runStart_;
            const bool said = changed_.wait_for(
                lock, loopback::kPatience, [&] { return ended_ || output_.find('\n', from) != std::string::npos; });
            const std::size_t end = output_.find('\n', from);
            if (!said || end == std::string::npos)
                throw std::runtime_error("the server never became ready: " + output_);
            first = output_.substr(from, end - from);
            runStart_ = end + 1;
        }
        const auto colon = first.rfind(':');
        if (!first.starts_with("listening on 127.0.0.1:") || colon == std::string::npos) {
            throw std::runtime_error("the server said: " + first);
        }
        ports_.configuration = std::stoi(first.substr(colon + 1));
        const Json::Value areas = get(ports_.configuration, "/server.json");
        const Json::Value& area = areas["data"]["v"][0];
        const auto portAt = [&](const char* key, int piece) {
            std::istringstream entry(area[key].asString());
            std::string part;
            for (int index = 0; index <= piece; ++index) std::getline(entry, part, ':');
            return std::stoi(part);
        };
        ports_.account = portAt("addP", 1);
        ports_.lobby = portAt("addH", 1);
        ports_.battle = portAt("addB", 1);
        ports_.battleSocket = portAt("addB", 2);
        ports_.chat = portAt("addC", 1);
        ports_.chatSocket = portAt("addC", 2);
    }

    std::filesystem::path home_;
    std::vector<std::string> options_;
    pid_t pid_ = 0;
    Ports ports_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    std::size_t runStart_ = 0;
    bool ended_ = false;
};

}  // namespace server_test
