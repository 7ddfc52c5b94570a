#pragma once

#include <string_view>

class TiXmlDocument;

/// Parses UTF-8 text into the document. The parser can step up to three bytes past the end of a text that ends inside
/// a character, so it reads a copy followed by zero bytes.
void parseXmlText(TiXmlDocument& document, std::string_view text);
