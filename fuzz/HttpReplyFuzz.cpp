// The game's reading of an HTTP reply: status line, head and JSON body, and what the screens then ask of it.

#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/HttpWorker.h"

namespace {

std::vector<std::string> seeds() {
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n\r\n";
    return {
        head + R"({"msg":"1","errorMsg":"0","data":{"uid":7,"sk":"k","today":"20261229083000"},"rows":[1,2]})",
        head + R"({"msg":"0","errorMsg":"-1017"})",
        head + R"({"msg":1,"data":[],"rows":{}})",
        head + R"({"data":{"v":[{"serverId":1001,"addH":"127.0.0.1:80"}]}})",
        "HTTP/1.0 404 Not Found\r\n\r\n",
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.0 200 OK\r\n\r\nnot json",
        "garbage\r\n\r\n{}",
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HttpPostJsonObject reply = parseHttpReply(text);
    // Bytes that are not HTTP never pass for an answer.
    if (text.find("HTTP/") == std::string_view::npos && reply.get_msg() != status::kNoNetwork) std::abort();
    if (reply.ok() && reply.get_msg() != status::kOk) std::abort();
    // What screens read of every reply, whatever its shape.
    const Json::Value& payload = reply.get_data();
    for (const char* member : {"uid", "sk", "today", "v", "userProperty"}) {
        (void)json::getInt(payload, member);
        (void)json::getString(payload, member);
    }
    for (const Json::Value& row : reply.get_rows()) (void)json::write(row);
    (void)json::write(reply.get_root());
    return 0;
}
