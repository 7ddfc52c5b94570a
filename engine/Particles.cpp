/*
 * Reads an effect from a property list into a recipe, then simulates and draws its particles. The
 * constructor schedules advance, which ages and moves the living particles, drops the dead and
 * lets emit add new ones. Positions and velocities are in the coordinates of space_, or in the
 * emitter's own when that is null, so leaveTrailIn, emit and draw must agree on that choice.
 */
#include "engine/Particles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {
namespace {

constexpr int kMostParticles = 2000;
constexpr float kShortestLife = 0.01f;

/// A value that each particle draws afresh.
struct Spread {
    float mean = 0;
    float variance = 0;

    // The variance is a half-width: a mean of 90 with a variance of 10 draws between 80 and 100.
    float draw() const { return variance == 0 ? mean : randomFloat(mean - variance, mean + variance); }
};

/// What changes over a particle's life.
enum Trait { kSize, kSpin, kRed, kGreen, kBlue, kAlpha, kTraitCount };
// Indexed by Trait, so the order must match the enum. The names complete the file's keys, as in
// startSize and endSizeVariance.
constexpr std::array<std::pair<const char*, float>, kTraitCount> kTraitDefaults{
    {{"Size", 16}, {"Spin", 0}, {"Red", 1}, {"Green", 1}, {"Blue", 1}, {"Alpha", 1}}};

// Looks up the entries of the top dictionary by key. values_ points into document_, so both must
// live together. Text without a plist and dict leaves the map empty, and lookups then give their
// fallbacks.
class PropertyList {
public:
    explicit PropertyList(const std::string& xml) {
        document_.Parse(xml.data(), xml.size());
        const auto dictionary =
            tinyxml2::XMLConstHandle(document_).FirstChildElement("plist").FirstChildElement("dict");
        // A value is the element that follows its key. An empty key, or one with nothing after it,
        // is skipped; of duplicates the last wins.
        for (auto* key = dictionary.FirstChildElement("key").ToElement(); key; key = key->NextSiblingElement("key")) {
            if (key->GetText() && key->NextSiblingElement()) values_[key->GetText()] = key->NextSiblingElement();
        }
    }

    std::string text(const std::string& key) const { return has(key) && at(key).GetText() ? at(key).GetText() : ""; }
    bool flag(const std::string& key) const { return has(key) && at(key).Name() == std::string_view("true"); }
    float number(const std::string& key, float absent) const {
        const float value = has(key) ? at(key).FloatText(absent) : absent;
        // Infinity and NaN are refused too, since a NaN would pass through the clamp of
        // maxParticles into an integer conversion.
        return std::isfinite(value) ? value : absent;
    }
    Spread spread(const std::string& key, float absent) const {
        return {number(key, absent), number(key + "Variance", 0)};
    }
    bool has(const std::string& key) const { return values_.contains(key); }

private:
    const tinyxml2::XMLElement& at(const std::string& key) const { return *values_.at(key); }

    tinyxml2::XMLDocument document_;
    std::map<std::string, const tinyxml2::XMLElement*> values_;
};

int toByte(float share) {
    return static_cast<int>(std::clamp(share, 0.0f, 1.0f) * 255);
}

}  // namespace

struct ParticleRecipe {
    std::string texture;
    size_t maxParticles;
    Spread life, angle, speed, x, y;
    float duration, emissionRate, drag, fadeIn;
    Vec2 gravity;
    Blend blend;
    std::array<Spread, kTraitCount> start;
    /// A trait without an end keeps its start.
    std::array<std::optional<Spread>, kTraitCount> end;

    // Members are initialised in the order of declaration, and emissionRate falls back on
    // maxParticles and life, so those two must stay ahead of it. The fallback keeps the effect
    // about full: 30 particles living 2 seconds give 15 a second.
    explicit ParticleRecipe(const PropertyList& list)
        : texture(list.text("texture")),
          maxParticles(size_t(std::clamp<float>(list.number("maxParticles", 30), 0, kMostParticles))),
          life(list.spread("life", 1)),
          angle(list.spread("angle", 90)),
          speed(list.spread("speed", 0)),
          x(list.spread("x", 0)),
          y(list.spread("y", 0)),
          duration(list.number("duration", -1)),
          emissionRate(list.number("emissionRate", maxParticles / std::max(life.mean, kShortestLife))),
          drag(list.number("drag", 0)),
          fadeIn(list.number("fadeIn", 0)),
          gravity(list.number("gravityX", 0), list.number("gravityY", 0)),
          blend(list.flag("additive") ? Blend::Additive : Blend::Normal) {
        for (int trait = 0; trait < kTraitCount; ++trait) {
            const std::string name = kTraitDefaults[trait].first;
            start[trait] = list.spread("start" + name, kTraitDefaults[trait].second);
            if (list.has("end" + name)) end[trait] = list.spread("end" + name, 0);
        }
    }
};

struct Particles::Particle {
    Vec2 position;
    Vec2 velocity;
    float life = 0;
    float age = 0;
    std::array<float, kTraitCount> start{};
    std::array<float, kTraitCount> end{};

    // Linear from start to end: a size going from 16 to 0 is 12 after a quarter of the life. The
    // division holds because emit gives no life below kShortestLife.
    float now(Trait trait) const { return start[trait] + (end[trait] - start[trait]) * (age / life); }
};

Particles* Particles::create(const std::string& file) {
    auto recipe = std::make_shared<const ParticleRecipe>(PropertyList(files::read(file).value_or("")));
    if (recipe->texture.empty()) {
        reportMissing(file);
        return nullptr;
    }
    auto texture = Texture::load(recipe->texture);
    return texture ? make<Particles>(file, std::move(recipe), std::move(texture)) : nullptr;
}

Particles::Particles(std::string file, std::shared_ptr<const ParticleRecipe> recipe, std::shared_ptr<Texture> texture)
    : file_(std::move(file)), recipe_(std::move(recipe)), texture_(std::move(texture)) {
    schedule(&Particles::advance);
}

Particles::~Particles() = default;

void Particles::leaveTrailIn(Node* space) {
    // Old coordinates are mapped to new ones by way of the world, so the old space_ has to be read
    // before it is replaced.
    const Transform from = space_ ? space_->worldTransform() : worldTransform();
    const Transform into = (space ? space->worldTransform() : worldTransform()).inverse() * from;
    for (Particle& particle : particles_) {
        // A velocity is mapped as the difference of two points, which cancels the translation. It
        // needs the old position and therefore comes first.
        particle.velocity = into(particle.position + particle.velocity) - into(particle.position);
        particle.position = into(particle.position);
    }
    // This point was in the old coordinates; kept, it would scatter the next births along a false
    // path.
    lastSource_.reset();
    space_ = space;
}

int Particles::particleCount() const {
    return static_cast<int>(particles_.size());
}

void Particles::advance(float seconds) {
    // Exponential, so that two half frames slow a particle by the same factor as one whole frame.
    const float slowing = std::exp(-recipe_->drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + recipe_->gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    const bool endless = recipe_->duration < 0;
    // age_ is still the time before this frame, so the last frame emits only for what is left: at
    // an age of 0.9 and a duration of 1, a frame of 0.25 emits for 0.1.
    if (emitting_) emit(endless ? seconds : std::min(seconds, recipe_->duration - age_));
    age_ += seconds;
    if (!endless && age_ >= recipe_->duration) stopEmitting();
    if (!emitting_ && particles_.empty() && removesItself_) removeFromParent();
}

void Particles::emit(float seconds) {
    const ParticleRecipe& recipe = *recipe_;
    const Vec2 source = space_ ? space_->toLocal(toWorld({})) : Vec2();
    const Vec2 previous = std::exchange(lastSource_, source).value_or(source);
    // Fractions carry over: 30 a second at 1/60 s owes half a particle, so one is born every
    // second frame. The cap at the free places keeps a full effect from saving up a burst.
    owed_ = std::min(owed_ + recipe.emissionRate * seconds, float(recipe.maxParticles - particles_.size()));
    // With 2.5 owed, the two births lie at 1.0 and 0.6 of the way, and 0.5 stays owed.
    for (const float count = owed_; owed_ >= 1; --owed_) {
        // Spread along the way travelled, or a fast emitter would leave clumps.
        const Vec2 birthplace = previous + (source - previous) * (owed_ / count);
        Particle& particle = particles_.emplace_back(Particle{
            birthplace + Vec2(recipe.x.draw(), recipe.y.draw()),
            Transform::placing({}, -recipe.angle.draw())(Vec2(recipe.speed.draw(), 0)),
            std::max(recipe.life.draw(), kShortestLife),
        });
        for (int trait = 0; trait < kTraitCount; ++trait) {
            particle.start[trait] = recipe.start[trait].draw();
            // Without an end, the start just drawn is copied rather than drawn again, so the trait
            // stays constant.
            particle.end[trait] = recipe.end[trait] ? recipe.end[trait]->draw() : particle.start[trait];
        }
    }
}

void Particles::draw(Canvas& canvas, const Transform& toWorld) {
    const Transform space = space_ ? space_->worldTransform() : toWorld;
    const Rect source{{}, texture_->size()};
    for (const Particle& particle : particles_) {
        const float width = std::max(0.0f, particle.now(kSize));
        // fadeIn is a share of the life: at 0.2, a particle that has lived 0.05 of its life shows
        // a quarter of its alpha.
        const float appeared = recipe_->fadeIn > 0 ? std::min(1.0f, particle.age / particle.life / recipe_->fadeIn) : 1;
        const auto channel = [&](Trait trait) { return static_cast<std::uint8_t>(toByte(particle.now(trait))); };
        const Paint paint{{channel(kRed), channel(kGreen), channel(kBlue)},
                          toByte(particle.now(kAlpha) * appeared) * opacity() / kOpaque,
                          recipe_->blend};
        canvas.drawTexture(*texture_, source, Rect::around({}, {width, width * source.height / source.width}),
                           space * Transform::placing(particle.position, particle.now(kSpin)), paint);
    }
}

}  // namespace engine
