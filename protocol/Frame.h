#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

/// One message on a battle or chat connection. On the wire: a 16-bit code, a 32-bit length (both big-endian), the body.
struct Frame {
    /// The length counts the header too on the way to the server, but only the body on the way to the client.
    enum class Direction { ToServer, ToClient };

    static constexpr std::size_t kHeaderSize = 6;
    static constexpr std::size_t kMaxBodySize = std::numeric_limits<int>::max();

    std::uint16_t code = 0;
    std::string body;

    bool operator==(const Frame&) const = default;
};

std::string encodeFrame(Frame::Direction direction, std::uint16_t code, std::string_view body);

/// Cuts a byte stream into frames, however it arrives. Memory grows with the bytes received, not with those announced.
class FrameReader {
public:
    explicit FrameReader(Frame::Direction direction, std::size_t maxBodySize = Frame::kMaxBodySize)
        : direction_(direction), maxBodySize_(maxBodySize) {}

    void append(std::string_view bytes);
    /// The next whole frame; nothing while it is incomplete or once the stream is broken.
    std::optional<Frame> next();
    /// Whether `next` has met an impossible or oversized length. The connection can only be closed then.
    bool broken() const { return broken_; }

private:
    Frame::Direction direction_;
    std::size_t maxBodySize_;
    std::string buffer_;
    std::size_t consumed_ = 0;
    bool broken_ = false;
};
