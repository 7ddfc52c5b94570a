#pragma once

#include <map>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "room/RoomTools.h"

struct DBFuBen;

/// Connects to the area's battle server and hands over to a campaign battle of the stage. The old stage list leaves
/// `Room::PVE_LEVEL` alone: it passes a difficulty of 0.
class CampaignStart {
public:
    explicit CampaignStart(engine::Node& owner) : owner_(owner), wait_(owner) {}
    void start(const DBFuBen& stage, int difficulty, const char* who);

private:
    engine::Node& owner_;
    BattleConnectWait wait_;
};

/// The pop-up of one campaign stage: its story, the difficulty, what it gives, the cost and the level it needs, and
/// the start, which connects to the area's battle server and hands over to the battle.
class PvePointLayer : public ModalLayer {
public:
    static constexpr int kSkillPictureTag = 300301;
    static constexpr int kRewardsTag = 300601;
    static constexpr int kWeaponPictureTag = 300901;
    static constexpr int kMostRewards = 9;

    static PvePointLayer* create(int stageId) { return engine::make<PvePointLayer>(stageId); }
    explicit PvePointLayer(int stageId);

    void close();
    void selectPointFun(int difficulty);
    void startPveBattle();
    void showSkill(int slot);
    void showWeaponChoose();
    /// Puts skill `skill` into the slot being filled; choosing a slot's own skill again empties it.
    void getSelectedSkill(int skill);
    void getWeaponChooseCallBack(int weapon);
    void showFubenreward(int difficulty);
    void createPointSelectButton();

    /// The highest difficulty that these stars open: one more than the stars, at most 3.
    static int highestDifficulty(int stars) { return std::min(3, stars + 1); }
    int selectedDifficulty() const { return selected_; }

protected:
    bool init() override;

private:
    int stageId_;
    const DBFuBen* stage_ = nullptr;
    int stars_ = 0;
    int selected_ = 0;
    engine::Menu* menu_ = nullptr;
    std::map<int, engine::MenuItem*> difficulties_;
    std::map<int, engine::MenuItem*> slots_;
    int fillingSlot_ = 0;
    engine::MenuItem* weapon_ = nullptr;
    CampaignStart start_{*this};
};
