/*
 * Converts between frames and bytes. `FrameReader` buffers what `append` receives, and `next` is
 * called repeatedly to take out whole frames until it returns nothing.
 */
#include "protocol/Frame.h"

#include "protocol/CodeUtil.h"

namespace {

constexpr std::size_t kLengthOffset = 2;

std::size_t countedHeaderBytes(Frame::Direction direction) {
    return direction == Frame::Direction::ToServer ? Frame::kHeaderSize : 0;
}

}  // namespace

std::string encodeFrame(Frame::Direction direction, std::uint16_t code, std::string_view body) {
    const auto codeBytes = CodeUtil::shorToChar(code);
    const auto length = CodeUtil::intToChar(static_cast<std::uint32_t>(body.size() + countedHeaderBytes(direction)));
    std::string bytes;
    bytes.reserve(Frame::kHeaderSize + body.size());
    bytes.append(codeBytes.data(), codeBytes.size()).append(length.data(), length.size()).append(body);
    return bytes;
}

void FrameReader::append(std::string_view bytes) {
    if (broken_) return;
    // Frames already returned are dropped here rather than in `next`, so taking many frames from
    // one chunk moves the buffer only once.
    buffer_.erase(0, consumed_);
    consumed_ = 0;
    buffer_.append(bytes);
}

std::optional<Frame> FrameReader::next() {
    const std::string_view unread = std::string_view(buffer_).substr(consumed_);
    if (broken_ || unread.size() < Frame::kHeaderSize) return std::nullopt;

    const std::size_t length = CodeUtil::charToInt(unread.data() + kLengthOffset);
    const std::size_t counted = countedHeaderBytes(direction_);
    // The first test guards the unsigned subtraction, which would wrap for a length below the
    // header size. To the server, a 10-byte body announces 16; an announced 5 breaks the stream
    // for good.
    broken_ = length < counted || length - counted > maxBodySize_;
    const std::size_t bodySize = length - counted;
    if (broken_ || unread.size() - Frame::kHeaderSize < bodySize) return std::nullopt;

    consumed_ += Frame::kHeaderSize + bodySize;
    return Frame{CodeUtil::charToShort(unread.data()), std::string(unread.substr(Frame::kHeaderSize, bodySize))};
}
