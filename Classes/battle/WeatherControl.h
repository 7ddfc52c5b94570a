#pragma once

#include <list>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

class ScmlPlayer;

/// One weather column: a band at a map x that shells passing through take on.
class Weather : public engine::Sprite {
public:
    static Weather* create() { return engine::make<Weather>(); }
    void initWeather(int id, int x);
    int getWeatherId() const { return weatherId_; }
    void setRoundIndex() { ++roundIndex_; }
    int getRoundIndex() const { return roundIndex_; }

private:
    int weatherId_ = 0;
    int x_ = 0;
    int roundIndex_ = 0;
};

/// The weather columns of the current terrain; each goes at the fourth round start after it came.
class WeatherControl {
public:
    WeatherControl(engine::Node* terrain, int width, int height) : terrain_(terrain), width_(width), height_(height) {}
    virtual ~WeatherControl() = default;

    /// Ids other than 1 and 2 are ignored.
    void addWeather(int id, int x);
    const std::list<engine::Ref<Weather>>& getWeatherList() const { return list_; }
    /// (x, id) of every column, oldest first, as the shells read them.
    std::vector<std::pair<float, int>> columns() const;
    void setRound();

private:
    engine::Node* terrain_;
    int width_;
    int height_;
    std::list<engine::Ref<Weather>> list_;
};

/// The current terrain's weather, made and destroyed with it.
extern WeatherControl* weatherControl;
