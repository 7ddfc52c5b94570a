#pragma once

#include <map>
#include <string>

#include "engine/Node.h"

namespace engine {
class DigitLabel;
class Sprite;
}  // namespace engine

/// One row of the campaign's score table.
struct PveScore {
    int base = 0;
    int range = 0;
};

/// The result card of a campaign battle: win or loss, time, rounds, a score that counts up, a rating, level,
/// experience, coins and up to three prizes. Built once per battle, it books the stage's stars and the next stage's
/// unlock on a win and the prize money always; the first tap on it goes back through the hand-over scene.
class PveGameOverLayer : public engine::Layer {
public:
    static PveGameOverLayer* create(double durationMs);
    explicit PveGameOverLayer(double durationMs) : durationMs_(durationMs) {}
    bool init() override;

    /// 3 for 12 rounds or fewer, 2 up to 20, 1 beyond.
    static int getRating(int rounds);
    int getPveScores(int difficulty, int rounds, bool won, int ap, int cp) const;
    void initScoreBase();
    void startBgActions();
    void startRatingActions();
    void close();

    /// "mm:ss" of a duration.
    static std::string durationText(double durationMs);

    bool won() const { return won_; }
    int score() const { return score_; }
    int goldShown() const { return goldShown_; }
    int rating() const { return rating_; }
    engine::Sprite* card() const { return background_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void bookProgress();
    engine::DigitLabel* addLine(const std::string& picture, engine::Vec2 at, const std::string& value,
                                const std::string& strip, engine::Size glyph);

    double durationMs_;
    std::map<int, PveScore> scoreBase_;
    engine::Sprite* background_ = nullptr;
    engine::DigitLabel* scoreLabel_ = nullptr;
    engine::Sprite* ratingPicture_ = nullptr;
    int score_ = 0;
    int rating_ = 0;
    int goldShown_ = 0;
    bool won_ = false;
    bool armed_ = false;
    bool closed_ = false;
};
