#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The whole of `text` as a decimal number.
std::optional<int> parseInt(std::string_view text);

/// The parameters of one HTTP request. A missing or malformed one refuses the request with -1.
class Request {
public:
    static constexpr std::size_t kLongestText = 256;

    Request(std::string_view query, std::string host);

    bool has(std::string_view name) const { return parameters_.contains(name); }
    int integer(std::string_view name, int least = std::numeric_limits<int>::min(),
                int most = std::numeric_limits<int>::max()) const;
    /// Printable UTF-8 of 1 to `mostBytes` bytes.
    const std::string& text(std::string_view name, std::size_t mostBytes = kLongestText) const;
    /// Unchecked, and empty when missing: for parameters whose faults have an error code of their own.
    std::string_view raw(std::string_view name) const;

    /// The numeric address at which this client reached the server, and so can reach its other roles.
    const std::string& host() const { return host_; }

private:
    std::map<std::string, std::string, std::less<>> parameters_;
    std::string host_;
};

}  // namespace server
