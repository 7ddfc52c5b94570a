#include "engine/detail/Typeface.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <optional>
#include <string>
#include <utility>

#include "engine/detail/Sdl.h"

namespace engine::detail::typeface {
namespace {

/// It covers English, Chinese and Vietnamese.
constexpr char kPattern[] = "Noto Sans CJK SC:bold:lang=zh-cn";

using Font = Owned<TTF_Font, TTF_CloseFont>;

/// Faces are kept by pixel size, the most recently used first. Each holds about 2 MiB of the font's tables, and
/// opening one takes longer than giving a kept one another size, which throws away the glyphs it has rendered.
/// Text is laid out only when it changes: three faces serve a window's heading, text and buttons without swapping,
/// and more would mostly hold memory.
constexpr size_t kKeptSizes = 3;

struct Faces {
    std::string file;
    int index = 0;
    std::list<std::pair<int, Font>> kept;
};

/// Empty when fontconfig finds nothing.
std::optional<Faces> locate() {
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(kPattern)));
    if (!config || !wanted || TTF_Init() != 0) return std::nullopt;
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    Faces faces;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &faces.index);
    faces.file = reinterpret_cast<const char*>(file);
    return faces;
}

TTF_Font* fontAt(float fontSize) {
    static std::optional<Faces> faces = locate();
    if (!faces) return nullptr;
    auto& kept = faces->kept;
    const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
    const auto found = std::ranges::find(kept, size, &std::pair<int, Font>::first);
    if (found != kept.end()) {
        kept.splice(kept.begin(), kept, found);
    } else if (kept.size() >= kKeptSizes) {
        kept.splice(kept.begin(), kept, std::prev(kept.end()));
        kept.front().first = size;
        TTF_SetFontSize(kept.front().second.get(), size);
    } else {
        Font font(TTF_OpenFontIndex(faces->file.c_str(), size, faces->index));
        if (!font) return nullptr;
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        kept.emplace_front(size, std::move(font));
    }
    return kept.front().second.get();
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
