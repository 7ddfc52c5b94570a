#pragma once

#include <string>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/Node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// The width of one line of text. One typeface serves all languages.
float textWidth(std::string_view text, float fontSize);
/// The distance between lines, and the height of a label of one line.
float lineHeight(float fontSize);

/// Text, anchored at its centre and white until it is given a colour. Its size is known at once; it is rasterised
/// when it is first drawn after a change.
///
/// With a box it wraps at the box's width, also inside Chinese text. A box of height 0 grows with the text; where the
/// text would overflow a given height, the font shrinks until it fits.
class Label : public Node {
public:
    static Label* create(std::string text, float fontSize, Size box = {}, HAlign hAlign = HAlign::Center,
                         VAlign vAlign = VAlign::Top) {
        return make<Label>(std::move(text), fontSize, box, hAlign, vAlign);
    }
    Label(std::string text, float fontSize, Size box = {}, HAlign hAlign = HAlign::Center, VAlign vAlign = VAlign::Top);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float fontSize);
    void setBox(Size box);
    void setAlignment(HAlign hAlign, VAlign vAlign);
    /// Shrinks the font where the text would be wider than this; it then never wraps. 0 lifts the limit.
    void setMaxWidth(float width);
    /// An outline around the glyphs, which follows the text and the opacity and does not count in the size.
    void setOutline(float width, Color color = kBlack);
    void setBlend(Blend blend) { blend_ = blend; }
    Blend blend() const { return blend_; }

    std::string shownText() const override { return text_; }
    /// How many times any label has been rasterised.
    static int rasterisations();

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;

private:
    struct Line {
        std::string text;
        float width;
    };

    void layOut();
    void breakLines();
    bool overflows() const;
    float widestLine() const;
    void rasterise();

    std::string text_;
    float fontSize_;
    Size box_;
    HAlign hAlign_;
    VAlign vAlign_;
    float maxWidth_ = 0;
    float outlineWidth_ = 0;
    Color outlineColor_;
    Blend blend_ = Blend::Normal;

    float fittedFontSize_ = 0;
    std::vector<Line> lines_;
    /// Where the textures lie in the label.
    Rect inkArea_;
    std::shared_ptr<Texture> glyphs_;
    std::shared_ptr<Texture> outline_;
};

/// A number drawn from a strip of equal glyphs that starts at '0' (so ':' is the eleventh). Anchored at its
/// bottom-left corner.
class DigitLabel : public Node {
public:
    /// Null when the strip is missing.
    static DigitLabel* create(std::string text, const std::string& strip, Size glyph);
    DigitLabel(std::shared_ptr<Texture> strip, Size glyph) : strip_(std::move(strip)), glyph_(glyph) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::string shownText() const override { return text_; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;

private:
    std::shared_ptr<Texture> strip_;
    Size glyph_;
    std::string text_;
};

}  // namespace engine
