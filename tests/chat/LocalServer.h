/*
 * Starts the server program as a child process, learns its port from the first line it prints, and
 * fetches JSON from it over plain HTTP. The constructor returns after that line has arrived, so
 * configPort() can be used at once.
 */
#pragma once

#include <arpa/inet.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Files.h"
#include "protocol/Json.h"
#include "tests/support/Loopback.h"

/// The real quorvant-server on a free port with a home of its own, stopped with the test.
class LocalServer {
public:
    explicit LocalServer(const std::string& home) {
        const std::string program = engine::files::programFolder() + "quorvant-server";
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            execl(program.c_str(), program.c_str(), "--home", home.c_str(), "--port", "0", nullptr);
            // _exit skips the exit handlers and stream buffers copied from the test process.
            _exit(127);
        }
        // If the parent kept its write end, the read below would never see the end when the child
        // dies early.
        close(pipeEnds[1]);
        std::string line;
        for (char byte = 0; read(pipeEnds[0], &byte, 1) == 1 && byte != '\n';) line += byte;
        output_ = pipeEnds[0];
        const std::string prefix = "listening on 127.0.0.1:";
        if (!line.starts_with(prefix)) throw std::runtime_error("the server said: " + line);
        configPort_ = std::stoi(line.substr(prefix.size()));
    }
    ~LocalServer() {
        kill();
        close(output_);
    }

    /// At once, as a crash would.
    void kill() {
        // After the first call pid_ is 0, and ::kill(0, ...) would signal the test's own process
        // group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        // Reaps the child, so it is gone when kill() returns.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    int configPort() const { return configPort_; }

    /// The body of a GET to that port, parsed.
    static Json::Value get(int port, const std::string& pathAndQuery) {
        loopback::Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
        socket.write("GET " + pathAndQuery + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        socket.readUntil();
        std::string body;
        // HTTP/1.0 with "Connection: close": the body ends where the connection does.
        for (std::string byte; !(byte = socket.read(1)).empty();) body += byte;
        return json::parse(body).value_or(Json::Value());
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
    int configPort_ = 0;
};
