/*
 * Turns an HTTP target into a handler's answer or a file. The path is looked up whole among the
 * handlers first, and only then by its first folder among the downloads. Player handlers are
 * stored wrapped in a login check, so both kinds run alike through World::attempt.
 */
#include "server/core/Router.h"

#include "protocol/Url.h"
#include "server/core/World.h"
#include "server/player/Progress.h"

namespace server {

void Router::add(Role role, const std::string& path, PlayerHandler handler) {
    addOpen(role, path, [handler = std::move(handler)](World& world, const Request& request) {
        // A missing or malformed uid becomes 0, which authenticate refuses as not logged in.
        Player& player = world.authenticate(parseInt(request.raw("uid")).value_or(0), request.raw("sk"));
        countVisit(world, player);
        return handler(world, player, request);
    });
}

void Router::addOpen(Role role, const std::string& path, OpenHandler handler) {
    if (!handlers_.emplace(Route(role, path), std::move(handler)).second) {
        throw std::logic_error("two handlers for " + path);
    }
}

void Router::addFiles(Role role, const std::string& folder, FileFinder finder) {
    folders_[{role, folder}] = std::move(finder);
}

HttpResponse Router::handle(const HttpRequest& request) {
    const std::string_view target = request.target;
    const std::string path(target.substr(0, target.find('?')));
    const std::string_view query = target.substr(std::min(path.size() + 1, target.size()));

    if (const OpenHandler* handler = lookup(handlers_, {request.role, path})) {
        return {.body = json::write(answer(*handler, Request(query, request.host)))};
    }
    // "/packs/a/b" gives the folder "/packs/" and the name "a/b". Without a second slash, npos + 1
    // wraps to 0 and the folder is empty, which matches no download folder.
    const std::string folder = path.substr(0, path.find('/', 1) + 1);
    if (const FileFinder* finder = lookup(folders_, {request.role, folder})) {
        return fileResponse((*finder)(UrlDecode(path.substr(folder.size()))), request.range);
    }
    return {.status = HttpResponse::Status::kNotFound};
}

Json::Value Router::answer(const OpenHandler& handler, const Request& request) {
    Json::Value body;
    const int outcome = world_.attempt([&] { body = handler(world_, request).payload(); });
    // A body that the handler had already filled is dropped here when the commit fails.
    if (outcome != status::kOk) return json::object({{"msg", "0"}, {"errorMsg", std::to_string(outcome)}});
    body["msg"] = "1";
    body["errorMsg"] = "0";
    return body;
}

}  // namespace server
