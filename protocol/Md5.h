#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

/// The running state of an MD5 digest (RFC 1321).
class MD5_CTX {
public:
    using Digest = std::array<std::uint8_t, 16>;

    MD5_CTX() { MD5Init(); }

    void MD5Init();
    void MD5Update(const void* input, std::size_t length);
    /// Writes the digest and starts afresh.
    void MD5Final(Digest& digest);

private:
    static constexpr std::size_t kBlockSize = 64;

    void MD5Transform();

    std::array<std::uint32_t, 4> state_{};
    std::uint64_t byteCount_ = 0;
    std::array<std::uint8_t, kBlockSize> block_{};
};

/// The MD5 digest in which passwords travel: `TovMD5(password).toString()`.
class TovMD5 {
public:
    static constexpr std::string_view HEX = "0123456789abcdef";

    TovMD5() = default;
    TovMD5(const void* data, std::size_t length) { update(data, length); }
    explicit TovMD5(std::string_view text) { update(text); }
    explicit TovMD5(std::istream& stream) { update(stream); }

    void reset() { context_.MD5Init(); }
    void update(const void* data, std::size_t length) { context_.MD5Update(data, length); }
    void update(std::string_view text) { update(text.data(), text.size()); }
    void update(std::istream& stream);

    /// Covers all bytes given so far; more may follow.
    MD5_CTX::Digest digest() const;
    std::string toString() const;

    static std::string bytesToHexString(const std::uint8_t* bytes, std::size_t length);

private:
    MD5_CTX context_;
};
