/*
 * Vets text one code point at a time and swaps blanks for underscores.
 */
#include "server/core/Text.h"

#include <algorithm>
#include <boost/locale/utf.hpp>

namespace server {

bool isPrintable(std::string_view text) {
    namespace utf = boost::locale::utf;
    constexpr utf::code_point kDelete = 0x7f;
    for (auto next = text.begin(); next != text.end();) {
        const utf::code_point character = utf::utf_traits<char>::decode(next, text.end());
        // decode has already moved next onward. For broken or cut-off sequences it returns values
        // that are not valid code points, so this test catches them too.
        if (!utf::is_valid_codepoint(character) || character < ' ' || character == kDelete) return false;
    }
    return true;
}

std::string withUnderscores(std::string text) {
    std::ranges::replace(text, ' ', '_');
    return text;
}

}  // namespace server
