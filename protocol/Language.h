#pragma once

#include <initializer_list>

/// The values of `langType`.
namespace Language {

inline constexpr int kEnglish = 0;
inline constexpr int kChinese = 1;
inline constexpr int kVietnamese = 7;

/// What the names of a language's files carry.
constexpr const char* code(int type) {
    return type == kChinese ? "zh" : type == kVietnamese ? "vi" : "en";
}

/// English for a channel that names no language.
constexpr int ofChannel(int channel) {
    for (const int chinese : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19, 20, 21, 22, 23, 24, 100, 101, 102, 103}) {
        if (channel == chinese) return kChinese;
    }
    for (const int vietnamese : {3, 13, 14, 17}) {
        if (channel == vietnamese) return kVietnamese;
    }
    return kEnglish;
}

}  // namespace Language
