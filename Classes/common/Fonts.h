#pragma once

#include "engine/Geometry.h"

namespace engine {
class Label;
class RenderTexture;
}  // namespace engine

/// Outlined text.
class Fonts {
public:
    Fonts() = delete;

    /// The label's outline, `size` wide, as a picture placed centred on the label. Add it to the label's parent before
    /// the label, so that it lies behind the text.
    static engine::RenderTexture* createStroke(engine::Label* label, float size, engine::Color color);
};
