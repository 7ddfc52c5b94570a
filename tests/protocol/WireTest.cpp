/*
 * Checks the binary frame codec and the URL escaping, by exact bytes and by round trips. A frame
 * is a two-byte code, a four-byte length and the body, high byte first. FrameReader takes the
 * stream in pieces and hands out whole frames until none is left.
 */
#include <gtest/gtest.h>

#include "protocol/Frame.h"
#include "protocol/Url.h"

using namespace std::string_literals;
using enum Frame::Direction;

TEST(Frame, LengthCountsTheHeaderOnlyTowardsTheServer) {
    // 9999 is 0x270F. The body has 8 bytes, so the length towards the server is 8 + 6 = 14 (0x0E),
    // and towards the client it is 8.
    EXPECT_EQ(encodeFrame(ToServer, 9999, "{\"t\":0}\n"), "\x27\x0F\0\0\0\x0E{\"t\":0}\n"s);
    EXPECT_EQ(encodeFrame(ToClient, 9999, "{\"t\":0}\n"), "\x27\x0F\0\0\0\x08{\"t\":0}\n"s);
}

TEST(Frame, StreamIsReadHoweverItIsCut) {
    const std::vector<Frame> frames = {{0xFFFE, std::string(200, '\xFF')}, {1, ""}, {999, "{}"}};
    for (const auto direction : {ToServer, ToClient}) {
        std::string stream;
        for (const Frame& frame : frames) stream += encodeFrame(direction, frame.code, frame.body);
        // The sizes run from one byte to the whole stream, so cuts fall inside codes, lengths and
        // bodies too.
        for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
            FrameReader reader(direction);
            std::vector<Frame> read;
            for (std::size_t at = 0; at < stream.size(); at += piece) {
                reader.append(stream.substr(at, piece));
                while (auto frame = reader.next()) read.push_back(*frame);
            }
            ASSERT_EQ(read, frames) << "in pieces of " << piece;
        }
    }
}

TEST(Frame, ImpossibleLengthsBreakTheStream) {
    const auto breaks = [](FrameReader reader, const std::string& length) {
        reader.append("\0\1"s + length);
        reader.next();
        return reader.broken();
    };
    // A length towards the server includes the six header bytes, so 5 cannot be one.
    EXPECT_TRUE(breaks(FrameReader(ToServer), "\0\0\0\5"s));
    // With a limit of 10 the largest length is 10 + 6 = 16 (0x10), and 17 (0x11) breaks the
    // stream.
    EXPECT_TRUE(breaks(FrameReader(ToServer, 10), "\0\0\0\x11"s));
    EXPECT_FALSE(breaks(FrameReader(ToServer, 10), "\0\0\0\x10"s));
    EXPECT_TRUE(breaks(FrameReader(ToClient), "\x80\0\0\0"s));
    EXPECT_FALSE(breaks(FrameReader(ToClient), "\x7F\xFF\xFF\xFF"s));
}

TEST(Url, EveryByteSurvivesAndBadEscapesStand) {
    EXPECT_EQ(UrlEncode("aZ9-._~ &=+炮"), "aZ9-._~+%26%3D%2B%E7%82%AE");
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(UrlDecode(UrlEncode(everyByte)), everyByte);
    // Lower-case hex digits decode as well. %zz is not hex and %4 is cut short, so both stay as
    // text.
    EXPECT_EQ(UrlDecode("%e7%82%ae%zz%4"), "炮%zz%4");
}
