#pragma once

#include <map>
#include <vector>

#include "engine/Node.h"
#include "protocol/Json.h"

class ScmlPlayer;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// One participant's result of message 2009; the prize and equipment fields only for the player's own row.
struct GameOverUser {
    int ap = 0;
    int cp = 0;
    int exp = 0;
    int k = 0;
    int r1 = 0;
    int r2 = 0;
    int r3 = 0;
    int n1 = 0;
    int n2 = 0;
    int n3 = 0;
    int uid = 0;
    int s1 = 0;
    int s2 = 0;
    int vip = 0;
    int w1 = 0;
    int w2 = 0;
    int c1 = 0;
    int c2 = 0;
    int sh1 = 0;
    int sh2 = 0;
    int nu = 0;
    int pj = 0;

    /// From a row of "rows"; `data` adds the prize and equipment keys for the player's own row.
    static GameOverUser read(const Json::Value& row, const Json::Value* data);
};

extern std::map<int, GameOverUser> gameOverUserMap;

/// The result board of a finished battle: one column per participant, the win or lose picture and five face-down
/// prize cards, of which the player turns as many as prizes were won. It books the coins, diamonds and score, and
/// leaves after 6 s.
class GameOverLayer : public engine::Layer {
public:
    static GameOverLayer* create() { return engine::make<GameOverLayer>(); }
    ~GameOverLayer() override;
    bool init() override;

    int allowedPicks() const { return allowedPicks_; }
    int picksMade() const { return picksMade_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onEnter() override;
    void onExit() override;

private:
    struct PrizeShow {
        ScmlPlayer* animation = nullptr;
        float elapsed = 0;
        engine::Label* count = nullptr;
        bool shown = false;
    };

    void initTTF();
    /// The worn weapon, coat and shoes take the levels the battle gave them.
    void bookEquipment() const;
    void getThePrize();
    void openPrizeShow();
    void closePrizeShow();
    void prizeShowTimer();
    void cycle_Time();

    std::map<int, engine::Sprite*> cards_;
    std::map<int, ScmlPlayer*> flips_;
    std::vector<PrizeShow> prizeShows_;
    std::map<int, int> picked_;
    int countdown_ = 5;
    int selectedCard_ = -1;
    int allowedPicks_ = 1;
    int picksMade_ = 0;
    bool pickPending_ = false;
    GameOverUser own_;
};
