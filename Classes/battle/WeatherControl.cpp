/*
 * Builds weather columns on the terrain, ages them by round and hands their positions to the
 * shells. addWeather attaches a column both to the terrain, which draws it, and to list_, which
 * columns() and setRound walk, so the two must be kept in step.
 */
#include "battle/WeatherControl.h"

#include "common/ScmlPlayer.h"
#include "engine/Particles.h"

WeatherControl* weatherControl = nullptr;

namespace {

constexpr float kColumnY = 800;
constexpr int kLastRound = 3;
constexpr std::array kParticleHeights{0.0F, 100.0F, -100.0F, 200.0F};

}  // namespace

void Weather::initWeather(int id, int x) {
    setPicture("weather.png");
    weatherId_ = id;
    x_ = x;
    roundIndex_ = 0;
    setPosition({static_cast<float>(x), kColumnY});
    // Read after the picture is set, since the children are placed around the middle of the
    // sprite's size.
    const engine::Vec2 middle = size().center();
    if (ScmlPlayer* animation = ScmlPlayer::create("b_weather_" + std::to_string(id) + ".scml")) {
        animation->setPosition(middle);
        addChild(animation);
    }
    for (const float height : kParticleHeights) {
        // A null from create only leaves out that decoration; the column itself still counts as
        // weather.
        if (engine::Particles* particles = engine::Particles::create("b_weather_" + std::to_string(id) + ".plist")) {
            particles->setPosition({middle.x, middle.y + height});
            addChild(particles);
        }
    }
}

void WeatherControl::addWeather(int id, int x) {
    if (id != 1 && id != 2) return;
    Weather* const column = Weather::create();
    column->initWeather(id, x);
    terrain_->addChild(column, -1);
    list_.emplace_back(column);
}

std::vector<std::pair<float, int>> WeatherControl::columns() const {
    std::vector<std::pair<float, int>> found;
    for (const engine::Ref<Weather>& column : list_) found.emplace_back(column->position().x, column->getWeatherId());
    return found;
}

void WeatherControl::setRound() {
    for (auto column = list_.begin(); column != list_.end();) {
        (*column)->setRoundIndex();
        if ((*column)->getRoundIndex() > kLastRound) {
            (*column)->removeFromParent();
            // erase already returns the next column, so the loop must not step forward as well.
            column = list_.erase(column);
        } else {
            ++column;
        }
    }
}
