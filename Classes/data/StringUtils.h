#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 texts. Broken sequences are tolerated everywhere.
class StringUtils {
public:
    StringUtils() = delete;

    static std::string intToString(int value) { return std::to_string(value); }
    /// Six significant digits, without trailing zeros.
    static std::string floatToString(float value);

    /// One element for each character, and an empty one for each byte that starts none.
    static std::vector<std::string> getStrCharVector(std::string_view text);
    /// Counts an ASCII character as 1 and any other as `weight`.
    static int getUtf8CharLength(std::string_view text, int weight);
    /// Joins the pieces from `from` up to but without `to`; empty when that is no range of them.
    static std::string getStringInVector(const std::vector<std::string>& pieces, int from, int to);
    /// The non-empty pieces between any of the delimiter characters.
    static std::vector<std::string> split(std::string_view text, std::string_view delimiters);
    /// Servers write the blanks of names and mails as underscores.
    static std::string underscoresToBlanks(std::string text);

    /// Whether the text is neither empty nor holds ASCII punctuation.
    static bool checkTextChineseOrNumberOrLetter(std::string_view text);
    static bool isValidAccount(std::string_view text);
    /// True for every text while the list of forbidden words is missing or empty.
    static bool haveSensitiveWord(std::string_view text);

    /// Cuts the text with "..." until it fits `width`; unchanged when not even one character could.
    static std::string getShortestString(const std::string& text, float size, float width);

    /// Copies a resource to `target` in the writable folder, and can drop the texture cached for that file.
    static bool changePic(const std::string& resourceName, const std::string& target, bool dropCached);
};
