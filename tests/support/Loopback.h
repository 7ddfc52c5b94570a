#pragma once

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/Scheduler.h"

/// A hand-driven far end for the game's network code: the test itself accepts, reads and writes.
namespace loopback {

constexpr std::chrono::seconds kPatience(60);

/// Runs the calls that other threads post, without letting game time pass, until `done` holds.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        engine::advanceTimers(0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class Socket {
public:
    explicit Socket(int descriptor) : descriptor_(descriptor) {
        if (descriptor < 0) throw std::runtime_error("nobody connected");
        const timeval patience{.tv_sec = kPatience.count()};
        const int on = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    ~Socket() { close(); }

    /// Fewer bytes than asked for when the other side closes first.
    std::string read(std::size_t size) {
        std::string bytes(size, '\0');
        std::size_t filled = 0;
        for (ssize_t got = 0; filled < size; filled += got) {
            if ((got = recv(descriptor_, bytes.data() + filled, size - filled, 0)) <= 0) break;
        }
        return bytes.substr(0, filled);
    }
    std::string readUntil(std::string_view end = "\r\n\r\n") {
        std::string text;
        for (std::string byte; !text.ends_with(end) && !(byte = read(1)).empty();) text += byte;
        return text;
    }
    /// Whether the other side closes without sending anything more.
    bool ends() {
        char byte = 0;
        const ssize_t got = recv(descriptor_, &byte, 1, 0);
        return got == 0 || (got < 0 && errno == ECONNRESET);
    }
    void write(std::string_view bytes) { send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void close() {
        if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

class Listener {
public:
    /// Without `listening` the port is only reserved, and refuses every connection.
    explicit Listener(bool listening = true) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* const generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(socket_.descriptor(), generic, size) != 0 || getsockname(socket_.descriptor(), generic, &size) != 0 ||
            (listening && listen(socket_.descriptor(), SOMAXCONN) != 0)) {
            throw std::runtime_error("cannot listen on the loopback interface");
        }
        port_ = ntohs(address.sin_port);
    }

    /// A connection that the far end dropped before it was taken, or a signal, is no reason to give up.
    Socket accept() {
        for (;;) {
            const int got = accept4(socket_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
            if (got >= 0) return Socket(got);
            if (errno != EINTR && errno != ECONNABORTED && errno != EPROTO)
                throw std::runtime_error(std::string("nobody connected: ") + std::strerror(errno));
        }
    }
    /// Takes one HTTP request, answers it with exactly these bytes and returns it.
    std::string answer(std::string_view bytes) {
        Socket client = accept();
        std::string request = client.readUntil();
        client.write(bytes);
        return request;
    }
    std::uint16_t port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }

private:
    Socket socket_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    std::uint16_t port_ = 0;
};

inline std::string httpOk(std::string_view body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

}  // namespace loopback
