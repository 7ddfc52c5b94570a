// The servers' HTTP side: a request head, read by the same parser with the same limit as the network, then routed to
// the role that the first byte picks. Two players' login pairs stand ready behind "@u0", "@k0", "@u1" and "@k1".

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <cstdlib>

#include "fuzz/ServerWorld.h"
#include "protocol/Json.h"

namespace {

namespace http = boost::beast::http;

/// As the network reads them.
constexpr std::size_t kLongestHead = 8 * 1024;

fuzz::ServerWorld& sharedServer() {
    static fuzz::ServerWorld* const shared = new fuzz::ServerWorld;
    return *shared;
}

std::string request(server::Role role, std::string_view target, std::string_view headers = "") {
    return static_cast<char>(role) + ("POST " + std::string(target) + " HTTP/1.0\r\nHost: 127.0.0.1\r\n") +
           std::string(headers) + "\r\n";
}

std::vector<std::string> seeds() {
    using server::Role;
    return {
        request(Role::kConfiguration, "/server.json?"),
        request(Role::kConfiguration, "/version.json?vv=103"),
        request(Role::kConfiguration, "/parms.json?"),
        request(Role::kAccount, "/passport/reg.do?cid=2&nickName=Fuzzy&sex=1"),
        request(Role::kAccount, "/passport/logink.do?sk=@k0&uid=@u0"),
        request(Role::kAccount, "/passport/login.do?pWord=0cc175b9c0f1b6a831c399e269772661&uName=rookie1"),
        request(Role::kLobby, "/hall/buyItem.do?num=2&sk=@k0&tid=5&typeId=2&uid=@u0"),
        request(Role::kLobby, "/hall/updateAccount.do?pWord=x&sk=@k1&uName=abcdef&uid=@u1"),
        request(Role::kLobby, "/hall/addFriend.do?fid=@u1&sk=@k0&uid=@u0"),
        request(Role::kChat, "/chat/x.do?sk=@k0&uid=@u0"),
        request(Role::kBattle, "/battle/x.do?sk=%zz&uid=+1"),
        request(Role::kConfiguration, "/update/pack-104.gz", "Range: bytes=5-\r\n"),
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    sharedServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ServerWorld& world = sharedServer();
    fuzz::Input input(data, size);
    const server::Role role = server::kRoles[input.byte() % server::kRoles.size()];
    const std::string head = world.withPlaceholders(input.rest());

    http::request_parser<http::empty_body> parser;
    parser.header_limit(kLongestHead);
    parser.eager(false);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(head), error);
    if (error || !parser.is_header_done()) return 0;

    const auto& request = parser.get();
    const server::HttpResponse response =
        world.world.router.handle({.role = role,
                                   .target = std::string(request.target()),
                                   .host = "127.0.0.1",
                                   .range = std::string(request[http::field::range])});
    // An answer is JSON or a stretch of a file that lies in the server's home; a refused path has no body.
    const bool answered = response.status == server::HttpResponse::Status::kOk;
    if (answered && response.file.empty() && !json::parse(response.body)) std::abort();
    if (!response.file.empty()) {
        const std::string file = response.file.lexically_normal().string();
        if (!file.starts_with(world.world.home.string()) || response.offset + response.length < response.offset) {
            std::abort();
        }
    }
    return 0;
}
