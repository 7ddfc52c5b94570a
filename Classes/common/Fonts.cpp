/*
 * Draws an outline by stamping a recoloured label around a circle into a texture, then puts the
 * label back as it was placed and coloured.
 */
#include "common/Fonts.h"

#include <cmath>
#include <numbers>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr int kSteps = 12;
// Twelve stamps stand 30 degrees apart; step 3 is at 90 degrees and shifts the label by `size` to
// the right.
constexpr float kStepDegrees = 360.0f / kSteps;

}  // namespace

engine::RenderTexture* Fonts::createStroke(engine::Label* label, float size, engine::Color color) {
    if (!label) return nullptr;
    const engine::Size text = label->size();
    const engine::Vec2 anchor = label->anchor();
    engine::RenderTexture* const outline = engine::RenderTexture::create(static_cast<int>(text.width + 2 * size),
                                                                         static_cast<int>(text.height + 2 * size));
    const engine::Vec2 position = label->position();
    const engine::Color colour = label->color();
    const bool visible = label->isVisible();

    // Additive stamps that also add alpha, so that the overlapping copies build one solid rim.
    label->setColor(color);
    label->setVisible(true);
    label->setBlend(engine::Blend::Additive);
    // Where the label's anchor falls inside the texture, leaving a margin of `size`. A 100 by 40
    // text with a centred anchor and size 3 gives a 106 by 46 texture and a base of (53, 23).
    const engine::Vec2 base(text.width * anchor.x + size, text.height * anchor.y + size);
    for (int step = 0; step < kSteps; ++step) {
        const float radians = step * kStepDegrees * std::numbers::pi_v<float> / 180;
        label->setPosition(base + engine::Vec2(std::sin(radians) * size, std::cos(radians) * size));
        outline->stamp(*label);
    }
    label->setPosition(position);
    label->setColor(colour);
    label->setBlend(engine::Blend::Normal);
    label->setVisible(visible);

    // Distance from the text's centre to its anchor: with anchor 0 and width 100 it is -50, so the
    // outline moves 50 to the right.
    const engine::Vec2 offset(text.width * anchor.x - text.width / 2, text.height * anchor.y - text.height / 2);
    outline->setPosition(position - offset);
    return outline;
}
