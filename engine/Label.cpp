/*
 * Lays text out, turns it into textures and draws them. Changes that affect size or line breaks
 * run the layout at once, which fits the font, breaks the lines, sets the node's size and drops
 * the textures; changes that affect just the pixels only drop them. Drawing rebuilds dropped
 * textures first, from the lines and fitted size the layout left behind. Digit labels skip all
 * this and copy cells from a ready strip.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"
#include "engine/detail/PixelGrid.h"
#include "engine/detail/Typeface.h"
#include "engine/detail/Utf8.h"

namespace engine {
namespace {

namespace typeface = detail::typeface;

// Shares of the font size.
constexpr float kLineHeight = 1.2f;
// From the top of a line down to its baseline.
constexpr float kBaseline = 0.97f;
/// Stacked Vietnamese accents reach above the line.
constexpr float kOverhang = 0.2f;
// Limits how far fitting may shrink the font.
constexpr float kSmallestFit = 0.45f;

int rasterisationCount = 0;

bool isIdeographic(char32_t character) {
    return character >= U'\u2E80';
}

bool mayStartLine(char32_t character) {
    // The blank is in this list, so blanks stay at the end of the word before them.
    return std::u32string_view(U" ,.!?:;)，。！？：；、）》」』】…").find(character) == std::u32string_view::npos;
}

/// Takes what must stay on one line off the text: a word or an ideograph, with the punctuation and blanks after it.
std::string_view takeWord(std::string_view& text) {
    const char* const start = text.data();
    // The first character is taken unconditionally, so each call on non-empty text makes progress.
    // Later ones are read from a copy and taken only if no break comes before them: "Hi, you"
    // gives "Hi, " and then "you".
    for (char32_t last = detail::takeCharacter(text); !text.empty();) {
        std::string_view rest = text;
        const char32_t next = detail::takeCharacter(rest);
        if ((last == ' ' || isIdeographic(last) || isIdeographic(next)) && mayStartLine(next)) break;
        text = rest;
        last = next;
    }
    return {start, text.data()};
}

std::string trimmedRight(std::string text) {
    // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, which erases
    // everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::vector<std::string> wrap(std::string_view paragraph, float fontSize, float width) {
    std::vector<std::string> lines(1);
    // Blanks at the end do not count, so they may hang over the edge without forcing a break.
    const auto fits = [&](const std::string& text) { return typeface::width(trimmedRight(text), fontSize) <= width; };
    const auto append = [&](std::string_view piece) {
        // An empty line accepts any piece, so a character wider than the box still gets a line and
        // no empty line is put before it.
        if (!lines.back().empty() && !fits(lines.back() + std::string(piece))) {
            lines.back() = trimmedRight(lines.back());
            lines.emplace_back();
        }
        lines.back() += piece;
    };
    if (fits(std::string(paragraph))) return {std::string(paragraph)};
    while (!paragraph.empty()) {
        std::string_view word = takeWord(paragraph);
        if (fits(std::string(word))) {
            append(word);
            continue;
        }
        // A word too wide for a whole line is split by character, starting in the room left on the
        // current line.
        while (!word.empty()) {
            const char* const start = word.data();
            detail::takeCharacter(word);
            append({start, word.data()});
        }
    }
    return lines;
}

/// Spreads every covered pixel over a soft-edged disc.
typeface::Coverage thickened(const typeface::Coverage& glyphs, float radius) {
    struct Reach {
        int right;
        int down;
        float weight;
    };
    std::vector<Reach> disc;
    const int reach = static_cast<int>(std::ceil(radius));
    for (int down = -reach; down <= reach; ++down) {
        for (int right = -reach; right <= reach; ++right) {
            // Full weight up to the radius, then fading to nothing one pixel further out. With
            // radius 2, the offset (2, 0) weighs 1 and (2, 1) about 0.76.
            const float weight = std::min(1.0f, radius + 1 - Vec2(right, down).length());
            if (weight > 0) disc.push_back({right, down, weight});
        }
    }
    typeface::Coverage result(glyphs.width, glyphs.height);
    for (int row = 0; row < glyphs.height; ++row) {
        for (int column = 0; column < glyphs.width; ++column) {
            const int alpha = glyphs.alpha[size_t(row) * glyphs.width + column];
            if (alpha == 0) continue;
            for (const Reach& to : disc) result.cover(column + to.right, row + to.down, int(alpha * to.weight));
        }
    }
    return result;
}

std::shared_ptr<Texture> whiteTexture(const typeface::Coverage& coverage) {
    Image image(coverage.width, coverage.height);
    // Colour stays white and coverage goes into alpha, so the colour can be chosen at drawing time
    // without rebuilding the texture.
    std::ranges::fill(image.pixels, 255);
    for (size_t index = 0; index < coverage.alpha.size(); ++index) {
        // The fourth byte of each pixel: index 0 writes byte 3, index 1 byte 7.
        image.pixels[(index + 1) * Image::kBytesPerPixel - 1] = coverage.alpha[index];
    }
    return std::make_shared<Texture>(std::move(image));
}

/// The share of the free room that lies before the content.
template <class Align>
float leadingShare(Align align) {
    // Relies on the order of the enumerators: Left and Top give 0, Center 0.5, Right and Bottom 1.
    return static_cast<int>(align) / 2.0f;
}

}  // namespace

float textWidth(std::string_view text, float fontSize) {
    return static_cast<float>(typeface::width(detail::printable(text), fontSize));
}

float lineHeight(float fontSize) {
    return std::round(fontSize * kLineHeight);
}

Label::Label(std::string text, float fontSize, Size box, HAlign hAlign, VAlign vAlign)
    : text_(std::move(text)), fontSize_(fontSize), box_(box), hAlign_(hAlign), vAlign_(vAlign) {
    setAnchor({0.5f, 0.5f});
    layOut();
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layOut();
}

void Label::setFontSize(float fontSize) {
    if (std::exchange(fontSize_, fontSize) != fontSize) layOut();
}

void Label::setBox(Size box) {
    if (std::exchange(box_, box) != box) layOut();
}

void Label::setAlignment(HAlign hAlign, VAlign vAlign) {
    if (hAlign == hAlign_ && vAlign == vAlign_) return;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // The size and the line breaks do not depend on alignment, so new textures are enough.
    glyphs_.reset();
}

void Label::setMaxWidth(float width) {
    if (std::exchange(maxWidth_, width) != width) layOut();
}

void Label::setOutline(float width, Color color) {
    // The colour is applied when drawing; only another width needs new pixels.
    outlineColor_ = color;
    if (std::exchange(outlineWidth_, width) != width) glyphs_.reset();
}

int Label::rasterisations() {
    return rasterisationCount;
}

void Label::layOut() {
    // The largest size, in steps of one below the given one, at which the text fits; a search, since each size
    // tried is measured afresh.
    const auto overflowsAt = [this](int steps) {
        // Each try overwrites the fitted size and the lines, so they belong to the size tried
        // last.
        fittedFontSize_ = fontSize_ - static_cast<float>(steps);
        breakLines();
        return overflows();
    };
    if (overflowsAt(0)) {
        // A size of 30 allows 16 steps, down to 14.
        const int mostSteps = static_cast<int>(std::floor(fontSize_ * (1 - kSmallestFit)));
        // Stays at the smallest size if nothing fits. The search takes it that text which fits at
        // one size also fits at smaller ones.
        int fitting = mostSteps;
        for (int low = 1, high = mostSteps; low <= high;) {
            const int middle = (low + high) / 2;
            if (overflowsAt(middle)) {
                low = middle + 1;
            } else {
                fitting = middle;
                high = middle - 1;
            }
        }
        // The last size tried need not be the chosen one, so the lines are broken once more for
        // it.
        overflowsAt(fitting);
    }
    const float line = lineHeight(fittedFontSize_);
    // Lines that still do not fit the height are dropped, but one always remains: a box 50 high
    // with lines of 24 keeps two.
    if (box_.height > 0) lines_.resize(std::clamp<size_t>(size_t(box_.height / line), 1, lines_.size()));
    setSize({box_.width > 0 ? box_.width : widestLine(), box_.height > 0 ? box_.height : line * lines_.size()});
    glyphs_.reset();
}

void Label::breakLines() {
    lines_.clear();
    const std::string text = detail::printable(text_);
    // The <= gives empty text one empty line and "a\n" two lines, so there is always at least one,
    // as the clamp in the layout and the search for the widest line require.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        const bool wraps = box_.width > 0 && maxWidth_ <= 0;
        for (const std::string& line : wraps ? wrap(paragraph, fittedFontSize_, box_.width) : std::vector{paragraph}) {
            lines_.push_back({line, static_cast<float>(typeface::width(line, fittedFontSize_))});
        }
        start = end + 1;
    }
}

bool Label::overflows() const {
    // A single line never counts as too tall, so a low box alone does not shrink it.
    const bool tooTall =
        box_.height > 0 && lines_.size() > 1 && lines_.size() * lineHeight(fittedFontSize_) > box_.height;
    return tooTall || (maxWidth_ > 0 && widestLine() > maxWidth_);
}

float Label::widestLine() const {
    return std::ranges::max_element(lines_, {}, &Line::width)->width;
}

void Label::rasterise() {
    ++rasterisationCount;
    const float line = lineHeight(fittedFontSize_);
    const Size block{widestLine(), line * lines_.size()};
    // Room on all sides for high accents and for the outline, which would otherwise be cut off at
    // the texture's edge.
    const int margin = static_cast<int>(std::ceil(fittedFontSize_ * kOverhang + outlineWidth_));
    typeface::Coverage coverage(int(block.width) + 2 * margin, int(block.height) + 2 * margin);
    float baseline = margin + std::round(fittedFontSize_ * kBaseline);
    for (const Line& each : lines_) {
        // Aligns each line within the block: in a block 100 wide, a centred line of 60 starts 20
        // after the margin.
        const float left = margin + (block.width - each.width) * leadingShare(hAlign_);
        typeface::draw(each.text, fittedFontSize_, int(left), int(baseline), coverage);
        baseline += line;
    }
    glyphs_ = whiteTexture(coverage);
    // Has the same dimensions as the glyph texture, so both can be drawn onto one area.
    outline_ = outlineWidth_ > 0 ? whiteTexture(thickened(coverage, outlineWidth_)) : nullptr;

    const Vec2 corner{std::round((width() - block.width) * leadingShare(hAlign_)),
                      std::round((height() - block.height) * (1 - leadingShare(vAlign_)))};
    // Moved out by the margin, so that the text and not the padding meets the alignment; the area
    // may reach beyond the label.
    inkArea_ = {corner - Vec2(margin, margin), glyphs_->size()};
}

void Label::draw(Canvas& canvas, const Transform& toWorld) {
    // Hidden or empty labels return before rasterising, which puts off that cost until they show.
    if (text_.empty() || opacity() == 0) return;
    if (!glyphs_) rasterise();
    const Transform placed = detail::onPixelGrid(toWorld);
    const Rect whole{{}, inkArea_.size()};
    // The outline goes first, since it also covers the glyphs' own pixels and must lie beneath
    // them.
    if (outline_) canvas.drawTexture(*outline_, whole, inkArea_, placed, {outlineColor_, opacity(), blend_});
    canvas.drawTexture(*glyphs_, whole, inkArea_, placed, {color(), opacity(), blend_});
}

DigitLabel* DigitLabel::create(std::string text, const std::string& strip, Size glyph) {
    auto texture = Texture::load(strip);
    if (!texture) return nullptr;
    DigitLabel* const label = make<DigitLabel>(std::move(texture), glyph);
    // The constructor sets neither text nor size; this call gives the label both.
    label->setText(std::move(text));
    return label;
}

void DigitLabel::setText(std::string text) {
    text_ = std::move(text);
    setSize({glyph_.width * text_.size(), glyph_.height});
}

void DigitLabel::draw(Canvas& canvas, const Transform& toWorld) {
    const Transform placed = detail::onPixelGrid(toWorld);
    for (size_t index = 0; index < text_.size(); ++index) {
        // With glyphs 20 wide, '7' is taken from x = 140.
        const Rect source{{(text_[index] - '0') * glyph_.width, 0}, glyph_};
        // Characters outside the strip are skipped but keep their cell, so a blank, 16 places
        // before '0', leaves a gap.
        if (source.x < 0 || source.right() > strip_->size().width) continue;
        canvas.drawTexture(*strip_, source, {{index * glyph_.width, 0}, glyph_}, placed, {color(), opacity()});
    }
}

}  // namespace engine
