/*
 * Turns a server choice, a path and parameters into the text of an HTTP/1.0 request.
 * HttpRequest::to fixes the address and login pair at the time of the call, and text() later
 * encodes and joins the parameters.
 */
#include "socket/HttpRequest.h"

#include "protocol/Url.h"
#include "socket/LoginPair.h"
#include "socket/ServerAddress.h"

HttpParams::HttpParams(std::initializer_list<Entry> entries) {
    // When a name occurs twice, the later entry replaces the earlier one.
    for (const Entry& entry : entries) (*this)[entry.name] = entry.value;
}

std::string StringUtil::join(const std::map<std::string, std::string>& entries, std::string_view between,
                             std::string_view separator) {
    std::string joined;
    std::string_view lead;
    for (const auto& [key, value] : entries) {
        joined.append(lead).append(key).append(between).append(value);
        lead = separator;
    }
    return joined;
}

HttpRequest HttpRequest::to(HttpServer server, std::string path, HttpParams params) {
    if (server != HttpServer::Config && server != HttpServer::Passport) {
        const LoginPair login = currentLoginPair();
        // These assignments replace any "uid" or "sk" that the caller passed in.
        params["uid"] = std::to_string(login.uid);
        params["sk"] = login.sessionKey;
    }
    const auto at = [&](const std::string& host, const std::string& port) {
        // Moves path and params out, so it may run only once per request; each branch below
        // returns at once.
        return HttpRequest{host, port, std::move(path), std::move(params), server == HttpServer::Config};
    };
    switch (server) {
        case HttpServer::Passport: return at(IP_PASSPORT, PASSPORT_PORT);
        case HttpServer::Hall: return at(IP_HALL, HALL_PORT);
        case HttpServer::Chat: return at(IP_CHAT, CHAT_PORT);
        case HttpServer::Battle: return at(IP_BATTLE_LOGIN, BATTLE_LOGIN_PORT);
        case HttpServer::Config: break;
    }
    return at(SERVER_IP, SERVER_POTR);
}

std::string HttpRequest::text() const {
    std::map<std::string, std::string> encoded;
    for (const auto& [key, value] : params) encoded[UrlEncode(key)] = UrlEncode(value);
    // The reader of the reply relies on "Connection: close", since it takes the end of the stream
    // as the end of the body.
    return (isGet ? "GET " : "POST ") + path + '?' + StringUtil::join(encoded, "=", "&") +
           " HTTP/1.0\r\nHost: " + host + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}
