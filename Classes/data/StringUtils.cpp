/*
 * Splits UTF-8 texts into characters, measures, joins and checks them, and copies pictures into
 * the writable folder. Work that counts or shortens by character goes through getStrCharVector,
 * which relies on characterSize to tell a lead byte from a stray one. The functions keep no state
 * of their own: the word list and the pictures are read again on each call.
 */
#include "data/StringUtils.h"

#include <algorithm>
#include <bit>
#include <sstream>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Texture.h"

namespace {

constexpr char kWordFile[] = "sensitive_words.txt";
constexpr char kEllipsis[] = "...";
constexpr std::string_view kPunctuation = R"(!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)";
constexpr std::string_view kNotInAccounts = R"(,./:;'"?<>+()*&^%$#~![])";
constexpr std::size_t kLongestCharacter = 6;

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

/// The bytes of the character that starts with `lead`; 0 when none does.
std::size_t characterSize(char lead) {
    if (isAscii(lead)) return 1;
    // The leading one bits give the length: 0xE4 is 11100100, so three bytes. A continuation byte
    // such as 0x80 has a single one and yields 0, as do 0xFE and 0xFF with seven and eight.
    const std::size_t size = std::countl_one(static_cast<unsigned char>(lead));
    return size > 1 && size <= kLongestCharacter ? size : 0;
}

}  // namespace

std::string StringUtils::floatToString(float value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::vector<std::string> StringUtils::getStrCharVector(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = characterSize(text[at]);
        characters.emplace_back(text.substr(at, size));
        // A stray byte has size 0, so without the minimum of 1 the loop would never get past it. A
        // character cut off at the end of the text keeps the bytes it has, because substr stops
        // there.
        at += std::max<std::size_t>(size, 1);
    }
    return characters;
}

int StringUtils::getUtf8CharLength(std::string_view text, int weight) {
    int length = 0;
    for (const std::string& character : getStrCharVector(text)) {
        if (!character.empty()) length += isAscii(character[0]) ? 1 : weight;
    }
    return length;
}

std::string StringUtils::getStringInVector(const std::vector<std::string>& pieces, int from, int to) {
    std::string text;
    // std::ssize is signed, so a negative `to` passes this test as a small number and the loop
    // below simply does not run.
    if (from < 0 || to > std::ssize(pieces)) return text;
    for (int index = from; index < to; ++index) text += pieces[index];
    return text;
}

std::vector<std::string> StringUtils::split(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> pieces;
    for (std::size_t start = text.find_first_not_of(delimiters); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(delimiters, start);
        // For the last piece `end` is npos: substr clamps the huge length, and the next search
        // from npos finds nothing, which ends the loop.
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::string StringUtils::underscoresToBlanks(std::string text) {
    std::ranges::replace(text, '_', ' ');
    return text;
}

bool StringUtils::checkTextChineseOrNumberOrLetter(std::string_view text) {
    return !text.empty() && text.find_first_of(kPunctuation) == std::string_view::npos;
}

bool StringUtils::isValidAccount(std::string_view text) {
    return std::ranges::all_of(text, isAscii) && text.find_first_of(kNotInAccounts) == std::string_view::npos;
}

bool StringUtils::haveSensitiveWord(std::string_view text) {
    const std::string words = engine::files::read(kWordFile).value_or("");
    const auto occurs = [&](const std::string& word) { return text.find(word) != std::string_view::npos; };
    // split never yields an empty word, which find would report in every text. Words match by
    // bytes, so case matters.
    return words.empty() || std::ranges::any_of(split(words, "\r\n"), occurs);
}

std::string StringUtils::getShortestString(const std::string& text, float size, float width) {
    if (size > width) return text;
    std::vector<std::string> characters = getStrCharVector(text);
    std::string candidate = text;
    // Measured as a label of that size would draw it.
    while (engine::textWidth(candidate, size) > width && !characters.empty()) {
        // The dots count towards the width: "abcd" is tried as "abc...", then "ab...". If even the
        // dots alone are too wide, they are what is returned.
        characters.pop_back();
        candidate = getStringInVector(characters, 0, static_cast<int>(characters.size())) + kEllipsis;
    }
    return candidate;
}

bool StringUtils::changePic(const std::string& resourceName, const std::string& target, bool dropCached) {
    if (!engine::files::exists(resourceName)) return false;
    const std::optional<std::string> bytes = engine::files::read(resourceName);
    if (!bytes) return false;
    const std::string destination = engine::files::writablePath() + target;
    // The same picture again leaves the copy and its cached texture: combatants dressed alike share one.
    if (engine::files::read(destination) == bytes) return true;
    if (dropCached) engine::Texture::drop(destination);
    // A failed write leaves the old picture, and the caller must know.
    return engine::files::write(destination, *bytes);
}
