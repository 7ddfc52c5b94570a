/*
 * Answers a request for a file with the whole of it or one stretch. The Range header becomes a
 * half-open range, and the response carries just path, offset and length, so no contents are read
 * here.
 */
#include "server/core/Http.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "protocol/Format.h"

namespace server {
namespace {

constexpr std::string_view kRangeUnit = "bytes=";

/// From `begin` up to, not including, `end`.
struct ByteRange {
    std::uint64_t begin;
    std::uint64_t end;
};

// Takes plain digits to the end of the text. A list such as "0-1,4-5" therefore fails on "1,4-5",
// and the whole file is sent.
std::optional<std::uint64_t> parseOffset(std::string_view text) {
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Nothing for a header that is absent or not one simple range: HTTP then allows sending everything.
std::optional<ByteRange> parseRange(std::string_view header, std::uint64_t size) {
    const auto dash = header.find('-');
    if (!header.starts_with(kRangeUnit) || dash == std::string_view::npos) return std::nullopt;
    const auto first = parseOffset(header.substr(kRangeUnit.size(), dash - kRangeUnit.size()));
    const auto last = parseOffset(header.substr(dash + 1));
    // The last bytes: of 1000, "bytes=-200" gives 800 to 1000. The min keeps a longer suffix from
    // wrapping below zero.
    if (dash == kRangeUnit.size() && last) return ByteRange{size - std::min(*last, size), size};
    if (first && dash + 1 == header.size()) return ByteRange{*first, size};
    // One is added only below the size, so the largest offset cannot overflow.
    if (first && last && *first <= *last) return ByteRange{*first, *last < size ? *last + 1 : size};
    return std::nullopt;
}

}  // namespace

HttpResponse fileResponse(const std::filesystem::path& file, std::string_view range) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(file, error);
    if (error) return {.status = HttpResponse::Status::kNotFound};

    const std::optional<ByteRange> part = parseRange(range, size);
    if (!part) return {.file = file, .length = size};
    // A start at or past the end, or "bytes=-0". Beyond this check the subtractions below cannot
    // wrap.
    if (part->begin >= part->end) {
        return {.status = HttpResponse::Status::kBadRange, .contentRange = formatText("bytes */%d", size)};
    }
    return {.status = HttpResponse::Status::kPartial,
            .file = file,
            .offset = part->begin,
            .length = part->end - part->begin,
            .contentRange = formatText("bytes %d-%d/%d", part->begin, part->end - 1, size)};
}

}  // namespace server
