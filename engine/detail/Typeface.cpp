#include "engine/detail/Typeface.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/detail/Sdl.h"

namespace engine::detail::typeface {
namespace {

/// It covers English, Chinese and Vietnamese.
constexpr char kPattern[] = "Noto Sans CJK SC:bold:lang=zh-cn";

using Font = Owned<TTF_Font, TTF_CloseFont>;

Font openFont() {
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(kPattern)));
    if (!config || !wanted || TTF_Init() != 0) return nullptr;
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    Font font(TTF_OpenFontIndex(reinterpret_cast<const char*>(file), 1, index));
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    return font;
}

/// One face serves every size: a face this large costs megabytes each time it is opened.
TTF_Font* fontAt(float fontSize) {
    static const Font font = openFont();
    static int currentSize = 0;
    const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
    if (font && size != currentSize) TTF_SetFontSize(font.get(), currentSize = size);
    return font.get();
}

}  // namespace

bool isAvailable() {
    return fontAt(1) != nullptr;
}

int width(const std::string& line, float fontSize) {
    int result = 0;
    if (TTF_Font* const font = fontAt(fontSize)) TTF_SizeUTF8(font, line.c_str(), &result, nullptr);
    return result;
}

void draw(const std::string& line, float fontSize, int left, int baseline, Coverage& into) {
    TTF_Font* const font = fontAt(fontSize);
    if (!font || line.empty()) return;
    const Surface glyphs(TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255}));
    if (!glyphs) return;
    const int top = baseline - TTF_FontAscent(font);
    for (int row = 0; row < glyphs->h; ++row) {
        const Uint32* const pixels =
            static_cast<const Uint32*>(glyphs->pixels) + row * (glyphs->pitch / sizeof(Uint32));
        for (int column = 0; column < glyphs->w; ++column) {
            into.cover(left + column, top + row, static_cast<int>(pixels[column] >> glyphs->format->Ashift));
        }
    }
}

}  // namespace engine::detail::typeface
