/*
 * Computes MD5 digests incrementally. `MD5Update` collects bytes in a block and runs
 * `MD5Transform` on each full one, `MD5Final` pads the message and writes out the state, and
 * `TovMD5` adds streams and hexadecimal text on top. The running byte count serves both as message
 * length and as position in the block, so it must change only together with the block.
 */
#include "protocol/Md5.h"

#include <bit>
#include <cmath>
#include <istream>

namespace {

constexpr int kSteps = 64;
constexpr int kStepsPerRound = 16;
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr std::size_t kStreamChunk = 1024;

/// The integer part of 2^32 * |sin(step + 1)|.
std::uint32_t sineConstant(int step) {
    // Built once, on first use. Step 0 gives sin(1) * 2^32, cut to 0xd76aa478.
    static const auto table = [] {
        std::array<std::uint32_t, kSteps> values{};
        for (int i = 0; i < kSteps; ++i) values[i] = static_cast<std::uint32_t>(std::abs(std::sin(i + 1.0)) * 0x1p32);
        return values;
    }();
    return table[step];
}

struct Mix {
    std::uint32_t bits;
    int word;
};

/// The round's function of three state words, and the block word that the step adds.
Mix mix(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (step / kStepsPerRound) {
        case 0: return {(b & c) | (~b & d), step};
        // Each round visits all 16 words in its own order: here steps 16, 17 and 18 take words 1,
        // 6 and 11.
        case 1: return {(b & d) | (c & ~d), (5 * step + 1) % kStepsPerRound};
        case 2: return {b ^ c ^ d, (3 * step + 5) % kStepsPerRound};
        default: return {c ^ (b | ~d), 7 * step % kStepsPerRound};
    }
}

std::uint32_t decode(const std::uint8_t* bytes) {
    // Little-endian whatever the host's byte order. The last byte is widened to unsigned first, as
    // shifting it by 24 could reach the sign bit of an int.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

template <class Word>
void encode(Word word, std::uint8_t* bytes) {
    for (std::size_t i = 0; i < sizeof word; ++i) bytes[i] = static_cast<std::uint8_t>(word >> 8 * i);
}

}  // namespace

void MD5_CTX::MD5Init() {
    state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    byteCount_ = 0;
}

void MD5_CTX::MD5Update(const void* input, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(input);
    for (std::size_t i = 0; i < length; ++i) {
        block_[byteCount_++ % kBlockSize] = bytes[i];
        if (byteCount_ % kBlockSize == 0) MD5Transform();
    }
}

void MD5_CTX::MD5Final(Digest& digest) {
    std::uint8_t bitCount[sizeof byteCount_];
    // Taken before padding, because `MD5Update` counts the padding bytes too.
    encode(byteCount_ * 8, bitCount);
    std::uint8_t padding = 0x80;
    // At least one padding byte is required, even when the position already fits. A 3-byte message
    // gets 53 bytes to reach 56; a 56-byte one gets 64, spilling into another block.
    do {
        MD5Update(&padding, 1);
        padding = 0;
    } while (byteCount_ % kBlockSize != kBlockSize - sizeof bitCount);
    MD5Update(bitCount, sizeof bitCount);
    for (std::size_t i = 0; i < state_.size(); ++i) encode(state_[i], &digest[4 * i]);
    // Resets the context for a new message, so the state must be encoded before this.
    MD5Init();
}

void MD5_CTX::MD5Transform() {
    // Working copies, since the old state is added back at the end.
    auto [a, b, c, d] = state_;
    for (int step = 0; step < kSteps; ++step) {
        const auto [bits, word] = mix(step, b, c, d);
        const std::uint32_t sum = a + bits + sineConstant(step) + decode(&block_[4 * word]);
        a = d;
        d = c;
        // `c` must take the old `b` before the next line changes it.
        c = b;
        b += std::rotl(sum, kRotations[step / kStepsPerRound][step % 4]);
    }
    state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

void TovMD5::update(std::istream& stream) {
    char chunk[kStreamChunk];
    while (stream) {
        stream.read(chunk, sizeof chunk);
        // A short last read fails the stream but still delivers bytes, so they are hashed before
        // the loop tests again: 2500 bytes arrive as 1024, 1024 and 452.
        update(chunk, static_cast<std::size_t>(stream.gcount()));
    }
}

MD5_CTX::Digest TovMD5::digest() const {
    MD5_CTX::Digest result{};
    // Finishes a copy, so this object can still take more data afterwards.
    MD5_CTX(context_).MD5Final(result);
    return result;
}

std::string TovMD5::toString() const {
    const MD5_CTX::Digest bytes = digest();
    return bytesToHexString(bytes.data(), bytes.size());
}

std::string TovMD5::bytesToHexString(const std::uint8_t* bytes, std::size_t length) {
    std::string text;
    // High half first, always two characters per byte.
    for (std::size_t i = 0; i < length; ++i) text += {HEX[bytes[i] >> 4], HEX[bytes[i] & 0xF]};
    return text;
}
