#include "data/XmlText.h"

#include <tinyxml.h>

#include <string>

namespace {

/// The longest step the parser takes over one character, in bytes.
constexpr std::size_t kLongestCharacter = 4;

}  // namespace

void parseXmlText(TiXmlDocument& document, std::string_view text) {
    std::string padded(text);
    padded.append(kLongestCharacter, '\0');
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
}
