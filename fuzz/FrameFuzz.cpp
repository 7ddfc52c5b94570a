// The frame reader of the battle and chat connections, in both directions, fed in pieces of every size.

#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "protocol/CodeUtil.h"
#include "protocol/Frame.h"
#include "protocol/MessageCodes.h"

namespace {

constexpr std::size_t kSmallLimit = 64;

std::vector<std::string> seeds() {
    const std::string login = R"({"sessionKey":"key","uid":7})"
                              "\n";
    return {
        // A plan byte, then frames.
        std::string(1, '\x01') + encodeFrame(Frame::Direction::ToServer, message::kLogin, login) +
            encodeFrame(Frame::Direction::ToServer, message::kKeepAlive, "{\"t\":0}\n"),
        std::string(1, '\x00') + encodeFrame(Frame::Direction::ToClient, message::kHallChat, R"({"msg":1,"s":"hi"})") +
            encodeFrame(Frame::Direction::ToClient, message::kRoundStart, ""),
        std::string(1, '\x17') + encodeFrame(Frame::Direction::ToServer, message::kFire, std::string(100, 'x')),
        std::string(1, '\x01') + std::string("\x03\xe7\x00\x00\x00\x02", 6),
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // Bit 0 picks the direction, bits 1 to 3 the size of the pieces, bit 4 a small body limit.
    const std::uint8_t plan = input.byte();
    const auto direction = plan & 1 ? Frame::Direction::ToServer : Frame::Direction::ToClient;
    const std::size_t piece = (plan >> 1 & 7) * 3 + 1;
    const std::size_t limit = plan & 0x10 ? kSmallLimit : Frame::kMaxBodySize;
    const std::string_view stream = input.rest();

    FrameReader reader(direction, limit);
    std::string rebuilt;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.append(stream.substr(at, piece));
        while (const std::optional<Frame> frame = reader.next()) {
            if (frame->body.size() > limit) std::abort();
            rebuilt += encodeFrame(direction, frame->code, frame->body);
        }
    }
    // What came out is exactly what went in, frame by frame.
    if (stream.substr(0, rebuilt.size()) != rebuilt) std::abort();
    const std::string_view left = stream.substr(rebuilt.size());
    if (!reader.broken() && left.size() >= Frame::kHeaderSize) {
        // A whole header is left only when its frame is not all there.
        const std::size_t length = CodeUtil::charToInt(left.data() + 2);
        const std::size_t counted = direction == Frame::Direction::ToServer ? Frame::kHeaderSize : 0;
        if (length < counted || length - counted <= left.size() - Frame::kHeaderSize) std::abort();
    }
    return 0;
}
