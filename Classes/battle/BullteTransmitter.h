#pragma once

#include <deque>
#include <string>
#include <vector>

#include "battle/rules/BullteFlight.h"
#include "engine/Node.h"

class Bullte;
class DestroyMap;

namespace engine {
class Sprite;
}

/// The launcher that every combatant carries: it lays out a shot's volleys, fires their shells one by one at the
/// weapon's interval, keeps the camera on them, reports each blast and ends the turn when the last one has landed.
class BullteTransmitter : public engine::Node {
public:
    static BullteTransmitter* initBullteTransmitter(DestroyMap* map);
    explicit BullteTransmitter(DestroyMap* map) : map_(map) {}
    /// The round's terrain copy goes with the launcher.
    ~BullteTransmitter() override;

    void setMasterPid(int pid) { masterPid_ = pid; }
    void setMasterUid(int uid) { masterUid_ = uid; }
    int getMasterUid() const { return masterUid_; }
    /// The number of shots of this turn.
    void setLaunchTime(int shots) { ledger_.setLaunchTime(shots); }

    void createBulltes(int pid, int uid, float power, float angle, MapPoint start, MapPoint end, int round, bool dig);
    void runFire();
    /// A volley is being launched.
    bool getIsRunning() const { return launching_; }
    bool isBusy() const { return launching_ || !queue_.empty() || !inFlight_.empty(); }

    // Called by the shells.
    void secondCreateBulltes(const std::vector<FormulaParam>& sons, bool dig);
    void bullteSendDestroyInfo(Bullte& bullet, const std::string& report);

    // The aim preview.
    void initTrajectory();
    void getPlot(int plot, float x, float y, float angle, float power);
    void hidePlot();

    const VolleyLedger& ledger() const { return ledger_; }

private:
    void checkLaunchingAndSetNewList();
    void fire();
    void follow();

    DestroyMap* map_;
    int masterPid_ = 0;
    int masterUid_ = 0;
    int volleyRound_ = 0;
    int lastInterval_ = 0;
    VolleyLedger ledger_;
    std::deque<std::vector<engine::Ref<Bullte>>> queue_;
    std::vector<engine::Ref<Bullte>> volley_;
    std::vector<engine::Ref<Bullte>> inFlight_;
    bool launching_ = false;
    bool following_ = false;
    std::vector<engine::Sprite*> dots_;
    engine::Sprite* endMarker_ = nullptr;
    engine::Sprite* previousEndMarker_ = nullptr;
};
