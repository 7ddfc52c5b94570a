#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "socket/HttpPostJsonObject.h"

/// Whom a request goes to. That also fixes its verb and whether it carries the login pair.
enum class HttpServer {
    Config,    ///< GET
    Passport,  ///< POST
    Hall,      ///< POST with "uid" and "sk"
    Chat,      ///< POST with "uid" and "sk"
    Battle,    ///< POST with "uid" and "sk"
};

/// A request's parameters in the order of their names; written as `{{"tid", 5}, {"name", text}}`.
class HttpParams : public std::map<std::string, std::string> {
public:
    struct Entry {
        Entry(std::string_view key, std::string_view text) : name(key), value(text) {}
        Entry(std::string_view key, std::integral auto number) : name(key), value(std::to_string(number)) {}

        std::string name;
        std::string value;
    };

    HttpParams() = default;
    HttpParams(std::initializer_list<Entry> entries);
};

namespace StringUtil {

/// Writes each entry as key, `between`, value, with `separator` between the entries. Nothing is escaped.
std::string join(const std::map<std::string, std::string>& entries, std::string_view between,
                 std::string_view separator);

}  // namespace StringUtil

/// One HTTP/1.0 request, as a value. Every parameter travels in the query, also with POST.
struct HttpRequest {
    /// Takes the server's address and, where it needs one, the login pair as they are now.
    static HttpRequest to(HttpServer server, std::string path, HttpParams params);

    /// The bytes that are sent.
    std::string text() const;

    std::string host;
    std::string port;
    std::string path;
    HttpParams params;
    bool isGet = false;
};

using HttpCallback = std::function<void(const HttpPostJsonObject&)>;
