#pragma once

#include "engine/Canvas.h"
#include "engine/Node.h"

namespace engine {

/// A picture, anchored at its centre.
class Sprite : public Node {
public:
    /// Null when the picture is missing.
    static Sprite* create(const std::string& picture);
    /// Shows only `part`, counted from the picture's top-left corner.
    static Sprite* create(const std::string& picture, const Rect& part);
    static Sprite* create(std::shared_ptr<Texture> texture);
    /// Without a picture.
    static Sprite* create() { return make<Sprite>(); }
    Sprite();

    /// Shows a whole picture and takes its size; when it is missing, nothing changes and the answer is false.
    bool setPicture(const std::string& picture);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setPart(const Rect& part);
    const Rect& part() const { return part_; }
    /// Mirrors the picture, not the children.
    void setFlipX(bool flipped) { flipX_ = flipped; }
    bool isFlipX() const { return flipX_; }
    void setBlend(Blend blend) { blend_ = blend; }
    Blend blend() const { return blend_; }

    std::string shownPicture() const override { return picture_; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;
    Paint paint() const { return {color(), opacity(), blend_}; }

private:
    std::shared_ptr<Texture> texture_;
    std::string picture_;
    Rect part_;
    Blend blend_ = Blend::Normal;
    bool flipX_ = false;
};

/// A sprite of which only a percentage shows.
class ProgressBar : public Sprite {
public:
    enum class Fill { FromLeft, FromRight, FromBottom, Clockwise, CounterClockwise };

    /// Starts at 0. Null when the picture is missing.
    static ProgressBar* create(const std::string& picture, Fill fill = Fill::FromLeft);
    explicit ProgressBar(Fill fill) : fill_(fill) {}

    float percentage() const { return percentage_; }
    /// Kept between 0 and 100.
    void setPercentage(float percentage);

    /// Progress actions take a ticket; only the holder of the newest may move the bar.
    int takeTicket() { return ++ticket_; }
    int newestTicket() const { return ticket_; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;

private:
    Fill fill_;
    float percentage_ = 0;
    int ticket_ = 0;
};

/// A sprite whose picture is drawn at run time. It starts clear.
class RenderTexture : public Sprite {
public:
    static RenderTexture* create(int width, int height);

    /// Adds a node, as it stands now, to the picture, whose bottom-left corner is the origin.
    void stamp(Node& node);
};

}  // namespace engine
