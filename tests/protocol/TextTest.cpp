/*
 * Pins the exact output of the text formatter and the JSON helpers, for input that fits and for
 * input that does not. A mismatch must end in a defined text, a default or an empty result.
 */
#include <gtest/gtest.h>

#include "protocol/Format.h"
#include "protocol/Json.h"

TEST(Format, FillsPlacesInOrder) {
    EXPECT_EQ(formatText("%s hit for %d (%d%%)", std::string("Mira"), -248, 5u), "Mira hit for -248 (5%)");
    EXPECT_EQ(formatText("%02d:%03d|%3d", 7, -4, 1), "07:-04|  1");
    EXPECT_EQ(formatText("%6f %.1f", 1.5f, 2.26), "1.500000 2.3");
}

TEST(Format, SurvivesAPatternThatDoesNotFitItsArguments) {
    EXPECT_EQ(formatText("%s and %d", 3, "four"), "3 and four");
    // The single argument goes to %d. %s finds none left and prints nothing, while %n and the lone
    // % at the end stay as written.
    EXPECT_EQ(formatText("%d, %s, %n, 50%", 1), "1, , %n, 50%");
    EXPECT_EQ(formatText("%s", "%s"), "%s");
}

TEST(Json, MalformedTextGivesNothing) {
    for (const std::string& text : {std::string(R"({"msg":"1","data":{)"), std::string(), std::string(5000, '[')}) {
        EXPECT_FALSE(json::parse(text));
    }
}

TEST(Json, WrongTypesReadAsAbsent) {
    const Json::Value root = *json::parse(R"({"n":2.9,"s":"7","big":1e30,"yes":true,"list":[1]})");
    EXPECT_EQ(json::getInt(root, "n"), 2);
    EXPECT_EQ(json::getInt(root, "yes"), 1);
    // 1e30 does not fit an int, so it yields the default just like a string, a list or a missing
    // key.
    for (const char* key : {"s", "big", "list", "none"}) EXPECT_EQ(json::getInt(root, key, -1), -1) << key;
    EXPECT_EQ(json::getString(root, "n", "none"), "none");
    EXPECT_TRUE(json::getObject(root, "list").isNull());
    EXPECT_FALSE(json::has(root["list"], "n"));
}

TEST(Json, WritesCompactUtf8) {
    EXPECT_EQ(json::write(json::object({{"n", "炮手"}, {"a", 1}})), R"({"a":1,"n":"炮手"})");
}
