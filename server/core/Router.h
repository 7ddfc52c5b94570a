#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "server/core/Http.h"
#include "server/core/Reply.h"
#include "server/core/Request.h"

namespace server {

class World;
struct Player;

/// Finds the handler of an HTTP path and runs it in one transaction. Refusals travel in status 200.
class Router {
public:
    using PlayerHandler = std::function<Reply(World&, Player&, const Request&)>;
    using OpenHandler = std::function<Reply(World&, const Request&)>;
    /// Gives the file that the rest of the path names, or an empty path.
    using FileFinder = std::function<std::filesystem::path(const std::string& name)>;

    explicit Router(World& world) : world_(world) {}

    /// A path for logged-in players: "uid" and "sk" are checked before the handler runs.
    void add(Role role, const std::string& path, PlayerHandler handler);
    /// A path that anybody may ask for.
    void addOpen(Role role, const std::string& path, OpenHandler handler);
    /// Downloads below `folder`, which begins and ends with "/".
    void addFiles(Role role, const std::string& folder, FileFinder finder);

    HttpResponse handle(const HttpRequest& request);

private:
    using Route = std::pair<Role, std::string>;

    Json::Value answer(const OpenHandler& handler, const Request& request);

    World& world_;
    std::map<Route, OpenHandler> handlers_;
    std::map<Route, FileFinder> folders_;
};

}  // namespace server
