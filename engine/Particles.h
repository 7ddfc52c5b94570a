#pragma once

#include "engine/Canvas.h"
#include "engine/Node.h"

namespace engine {

struct ParticleRecipe;

/// A particle effect described by a property list (the keys are in docs/content.md). One with a duration removes
/// itself when its last particle has died.
class Particles : public Node {
public:
    /// Null when the file or its picture is missing or corrupt.
    static Particles* create(const std::string& file);
    Particles(std::string file, std::shared_ptr<const ParticleRecipe> recipe, std::shared_ptr<Texture> texture);
    ~Particles() override;

    /// Particles normally move with the emitter. After this they stay where they were born in the coordinates of
    /// `space`, one of the emitter's ancestors, so that a moving emitter leaves a trail. Null moves them with the
    /// emitter again. The living particles stay where they are.
    void leaveTrailIn(Node* space);
    /// Lets the living particles run out.
    void stopEmitting() { emitting_ = false; }
    void setRemovesItself(bool removes) { removesItself_ = removes; }
    int particleCount() const;

    std::string shownPicture() const override { return file_; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;

private:
    struct Particle;

    void advance(float seconds);
    void emit(float seconds);

    std::string file_;
    std::shared_ptr<const ParticleRecipe> recipe_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    Weak<Node> space_;
    std::optional<Vec2> lastSource_;
    float age_ = 0;
    float owed_ = 0;
    bool emitting_ = true;
    bool removesItself_ = true;
};

}  // namespace engine
