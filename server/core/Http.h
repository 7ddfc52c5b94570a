#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace server {

/// The five servers that the game talks to. Each has an HTTP port of its own.
enum class Role { kConfiguration, kAccount, kLobby, kBattle, kChat };

inline constexpr std::array kRoles{Role::kConfiguration, Role::kAccount, Role::kLobby, Role::kBattle, Role::kChat};

/// The ports that the server list announces.
struct Ports {
    int& http(Role role) { return httpPorts.at(static_cast<std::size_t>(role)); }

    std::array<int, kRoles.size()> httpPorts{};
    int battleSocket = 0;
    int chatSocket = 0;
};

/// What matters of a request's head; no request has a body.
struct HttpRequest {
    Role role = Role::kConfiguration;
    /// The path and its query.
    std::string target;
    /// The numeric address that the client connected to.
    std::string host;
    /// The value of the Range header.
    std::string range;
};

/// JSON text, or a stretch of a file.
struct HttpResponse {
    enum class Status { kOk = 200, kPartial = 206, kBadRequest = 400, kNotFound = 404, kBadRange = 416 };

    Status status = Status::kOk;
    std::string body;

    std::filesystem::path file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string contentRange;
};

/// The whole of a file, or the part that a Range header asks for.
HttpResponse fileResponse(const std::filesystem::path& file, std::string_view range);

}  // namespace server
