#pragma once

#include <map>

#include "chat/SystemAnnouncement.h"
#include "engine/Menu.h"
#include "socket/ErrorLogin.h"
#include "socket/PendingRequest.h"

class HttpPostJsonObject;
class ScmlPlayer;

/// The lobby: the town with its menu, the chat strip, window and button, the level-up and laser shows, the daily
/// reload at 03:00 server time and the upload of the first-play results. Its base carries the chat connection and the
/// announcements.
class Hall : public SystemAnnouncement, public ErrorLogin {
public:
    static constexpr int kMenuTag = 99;
    static constexpr int kLevelUpTag = 333;
    static constexpr int kLevelUpParticlesTag = 334;
    /// One day: the reload follows the server's day.
    static constexpr float kDailyPeriod = 86400;

    static engine::Scene* scene();
    static Hall* create() { return engine::make<Hall>(); }

    bool onTouchBegan(const engine::Touch& touch) override;

    void showTips(int level);
    /// Every task of the day whose reward was taken is open again, also in an open task window.
    void resetDaliyMission();
    /// The rotation of a laser beam that flies by this offset.
    static float laserRotation(engine::Vec2 delta);
    /// The uploads of first-play results that this lobby sent.
    int outstandingUploads() const { return outstanding_; }

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEntryFinished() override;

private:
    void initChat();
    void showAchieFinish();
    void showAction();
    void laserOver(engine::Node* beam, int picture);
    void reloadDaliy();
    void reloadDaliyOver(const HttpPostJsonObject& reply);
    void hideTips1();
    void checkFreshCompleteAndSend();
    void getFreshback1(const HttpPostJsonObject& reply);
    void getFreshback2(const HttpPostJsonObject& reply);
    void httpTimer();

    PendingRequest daily_;
    std::map<int, PendingRequest> uploads_;
    std::map<int, int> answered_;
    int outstanding_ = 0;
    int clickSound_ = -1;
};
