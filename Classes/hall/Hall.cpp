/*
 * Builds the lobby scene and then runs it from timers that start once the entry has finished.
 * Every 5 seconds one tick shows reached achievements and a level-up and refreshes the menu's
 * button films, while a faster tick fires the laser show. A one-shot timer starts the daily
 * reload, which then repeats itself every day. The first-play uploads go out during init: their
 * replies only leave marks in a shared map, and a separate timer turns those marks into local
 * settings, so that a finished upload is not sent again.
 */
#include "hall/Hall.h"

#include <cmath>
#include <numbers>

#include "chat/ChatInfo.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "common/Achievements.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/MutiLangUtil.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "hall/HallMenu.h"
#include "hall/bag/PackageLayer.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "task/TaskPanel.h"

namespace {

constexpr int kChatStripZ = 1;
/// Between the bottom bar's buttons, which rise above the bar, and the buildings over them.
constexpr engine::Vec2 kChatStripLift{0, 15};
constexpr int kChatButtonZ = 0;
constexpr float kAchievementInterval = 5;
constexpr float kLaserInterval = 0.5f;
constexpr float kUploadInterval = 0.2f;
constexpr float kBannerRise = 160;
constexpr float kBannerMove = 0.3f;
constexpr float kBannerStay = 1.5f;
constexpr float kBannerLife = 3;
constexpr engine::Size kBannerDigit{74, 85};
constexpr float kLaserFlight = 0.5f;
constexpr int kDailyMission = 3;

struct Laser {
    engine::Vec2 start;
    engine::Vec2 end;
};
// Offsets from the centre of the screen. Two neighbouring rows share a picture number, so the
// order of the rows decides which particle files a flight uses.
constexpr Laser kLasers[] = {
    {{242, 148}, {440, 142}}, {{296, 110}, {464, 190}}, {{464, 190}, {242, 148}},
    {{247, 103}, {475, 234}}, {{440, 142}, {296, 110}},
};

}  // namespace

engine::Scene* Hall::scene() {
    Hall* const hall = create();
    return hall ? engine::Scene::create(hall) : nullptr;
}

bool Hall::init() {
    // Comes before the menu is created, because the menu asks for the guide's step while it is
    // being built.
    FreshHelp::init(user->uid);
    if (!SystemAnnouncement::init()) return false;
    if (engine::Sprite* const town = addChild(engine::Sprite::create("hallmap.jpg"), 0)) {
        town->setPosition(VisibleRect::center());
    }
    addChild(HallMenu::create(), 2, kMenuTag);
    initChat();
    checkFreshCompleteAndSend();
    return true;
}

void Hall::initChat() {
    ChatMinLayer* const strip = addChild(ChatMinLayer::create(), kChatStripZ);
    if (strip) strip->setPosition(kChatStripLift);
    setChatMinLayer(strip);
    addChatWindow(kChatInHall, kChatButtonZ);
}

void Hall::onEnter() {
    SystemAnnouncement::onEnter();
    observe("showWhisperChatActions", [this] { showWhisperChatActions(); });
}

void Hall::onExit() {
    // Undone before the base leaves, the reverse of the order in onEnter.
    stopObserving("showWhisperChatActions");
    SystemAnnouncement::onExit();
}

void Hall::onEntryFinished() {
    engine::audio::stopAllEffects();
    startBackGroudMusic(Music::kLobby);
    clickSound_ = -1;
    schedule(&Hall::showAchieFinish, kAchievementInterval);
    schedule(&Hall::showAction, kLaserInterval);
    // The delay is at least one second: a result of 0 or less is raised to 1.
    scheduleOnce(&Hall::reloadDaliy, static_cast<float>(std::max(timeOclockComparison(3, 0, 0), 1)));
}

bool Hall::onTouchBegan(const engine::Touch& touch) {
    engine::log("[Hall::ccTouchBegan]");
    return SystemAnnouncement::onTouchBegan(touch);
}

// Achievements queue up and are shown one per tick, so three of them take three ticks, the last 10
// seconds after the first. A level-up is shown in the tick that finds it, and its field is then
// set to 0 so that it shows once.
void Hall::showAchieFinish() {
    auto* const menu = childByTag<HallMenu>(kMenuTag);
    auto* const bag = menu ? menu->childByTag<PackageLayer>(PackageLayer::kTag) : nullptr;
    // One reached achievement a tick, the oldest first.
    if (!user->newAchievementList.empty()) {
        const int id = user->newAchievementList.front();
        user->newAchievementList.pop_front();
        addChild(AchieFinishTips::create(), AchieFinishTips::kTag, AchieFinishTips::kTag)->initTipsValue(id);
        // With a level-up pending the refresh is left to the block below, so an open bag is
        // refreshed at most once a tick.
        if (user->amLevel <= 0 && bag) bag->showProg();
    }
    if (user->amLevel > 0) {
        showTips(user->amLevel);
        user->amLevel = 0;
        if (bag) bag->showProg();
    }
    if (menu) menu->animateButtons();
}

// Replaces a banner that is still there, then drops a new one from above the screen to the centre
// and lifts it back. The moves and the stay take 0.3 + 1.5 + 0.3 = 2.1 seconds, so the removal
// after 3 seconds finds the banner out of sight again. The sparks have a tag of their own and
// remove themselves, so taking the banner away leaves them alone.
void Hall::showTips(int level) {
    removeChildByTag(kLevelUpTag);
    const engine::Vec2 high = VisibleRect::top() + engine::Vec2{0, kBannerRise};
    engine::Sprite* const banner = addChild(MutiLangUtil::getSpriteByLanguageType("levelup"), kLevelUpTag, kLevelUpTag);
    if (banner) {
        banner->setPosition(high);
        engine::DigitLabel* const digits =
            banner->addChild(engine::DigitLabel::create(std::to_string(level), "num7.png", kBannerDigit));
        digits->setPosition({banner->width() / 2, 0});
        using namespace engine::act;
        banner->runAction(
            sequence(moveTo(kBannerMove, VisibleRect::center()), delay(kBannerStay), moveTo(kBannerMove, high)));
    }
    startMusic(Sound::kUpgradeAgain);
    scheduleOnce(&Hall::hideTips1, kBannerLife);
    if (engine::Particles* const sparks = engine::Particles::create("b_Victory_Upgrade.plist")) {
        sparks->setPosition(VisibleRect::center());
        sparks->setRemovesItself(true);
        addChild(sparks, kLevelUpTag, kLevelUpParticlesTag);
    }
}

void Hall::hideTips1() {
    removeChildByTag(kLevelUpTag);
}

float Hall::laserRotation(engine::Vec2 delta) {
    const float degrees = std::atan(delta.y / delta.x) * 180 / std::numbers::pi_v<float>;
    return delta.x >= 0 ? -degrees : 180 - degrees;
}

void Hall::showAction() {
    const int row = engine::randomInt(0, static_cast<int>(std::size(kLasers)) - 1);
    // Integer division pairs the rows: 0 and 1 give picture 1, 2 and 3 give picture 2, and 4 gives
    // picture 3. A sixth row would still use picture 3, a seventh would need new files.
    const int picture = row / 2 + 1;
    const Laser& laser = kLasers[row];
    engine::Particles* const beam = engine::Particles::create(formatText("laser_%d.plist", picture));
    if (!beam) return;
    addChild(beam, 1);
    const engine::Vec2 centre = VisibleRect::center();
    beam->setPosition(centre + laser.start);
    beam->setRotation(laserRotation(laser.end - laser.start));
    // The call at the end of the flight reaches the beam through this weak handle and does nothing
    // if the beam is already gone.
    engine::Weak<engine::Particles> self(beam);
    using namespace engine::act;
    beam->runAction(sequence(moveTo(kLaserFlight, centre + laser.end), call([this, self, picture] {
                                 if (engine::Particles* const done = self.get()) laserOver(done, picture);
                             })));
}

void Hall::laserOver(engine::Node* beam, int picture) {
    if (engine::Particles* const blast = engine::Particles::create(formatText("laser_bz%d.plist", picture))) {
        blast->setPosition(beam->position());
        blast->setRemovesItself(true);
        addChild(blast, 1);
    }
    // Comes last, because the blast takes its position from the beam.
    beam->removeFromParent();
}

void Hall::reloadDaliy() {
    daily_.send(HttpServer::Hall, "/hall/reloadDaliy.do", {},
                [this](const HttpPostJsonObject& reply) { reloadDaliyOver(reply); },
                // No overlay waits on it, and a reload that is never answered shows nothing.
                {.timeout = 0, .delay = 0.1f});
    // One day on, whatever the answer.
    schedule(&Hall::reloadDaliy, kDailyPeriod);
    // Done without waiting for the reply, so claimed tasks open again even when the request fails.
    resetDaliyMission();
}

// Only claimed daily tasks go back to new. A task that is complete but unclaimed keeps its state,
// so its reward can still be taken. The list is redrawn only if the task window is open.
void Hall::resetDaliyMission() {
    for (auto& [id, mission] : user->missionMap) {
        const auto* const definition = WorldData::getWorld_mission(id);
        if (definition && definition->type == kDailyMission && mission.state == UserMission::kClaimed) {
            mission.state = UserMission::kNew;
        }
    }
    auto* const menu = childByTag<HallMenu>(kMenuTag);
    auto* const tasks = menu ? menu->childByTag<TaskPanel>(HallMenu::kTaskWindowTag) : nullptr;
    if (ListViewTestLayer* const list = tasks ? tasks->missionList() : nullptr) list->reloadView();
}

void Hall::reloadDaliyOver(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    if (code == status::kOk) {
        saveUserInfo(reply.get_data());
    } else if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            this, code, [] { jumpToLoginScene(); }, false);
    } else {
        DialogUtils::showPopArticle(this, code);
    }
}

// An upload is due when its part is marked complete for this user and not yet marked as sent. For
// user 57 the first one reads "send_fresh_1_57" and "complete_fresh_1_57", so accounts on one
// device do not mix.
void Hall::checkFreshCompleteAndSend() {
    outstanding_ = 0;
    answered_.clear();
    for (const int upload : {1, 2}) {
        const std::string suffix = std::to_string(upload) + "_" + std::to_string(user->uid);
        if (engine::settings::getBool("send_fresh_" + suffix) ||
            !engine::settings::getBool("complete_fresh_" + suffix)) {
            continue;
        }
        ++outstanding_;
        if (upload == 1) {
            uploads_[upload].send(HttpServer::Hall, "/hall/saveFresh1.do", {},
                                  [this](const HttpPostJsonObject& reply) { getFreshback1(reply); });
        } else {
            uploads_[upload].send(HttpServer::Hall, "/hall/saveFresh2.do", {},
                                  [this](const HttpPostJsonObject& reply) { getFreshback2(reply); });
        }
    }
    if (outstanding_ > 0) schedule(&Hall::httpTimer, kUploadInterval);
}

// Only marks the upload as answered; httpTimer writes the setting. A failed reply leaves no mark,
// so the setting stays unset and the next lobby sends the upload again.
void Hall::getFreshback1(const HttpPostJsonObject& reply) {
    if (reply.ok()) answered_[1] = 1;
}

void Hall::getFreshback2(const HttpPostJsonObject& reply) {
    if (reply.ok()) answered_[2] = 1;
}

void Hall::httpTimer() {
    engine::log("[Hall::httpTimer]等待返回数据");
    for (auto& [upload, state] : answered_) {
        if (state != 1) continue;
        // State 2 means already recorded. Without it the next tick would count the same upload
        // down a second time.
        state = 2;
        engine::settings::setBool("send_fresh_" + std::to_string(upload) + "_" + std::to_string(user->uid), true);
        --outstanding_;
        engine::log(upload == 1 ? "[Hall::httpTimer]保存新手战斗已发送信息"
                                : "[Hall::httpTimer]保存新手引导已发送信息");
    }
    if (outstanding_ <= 0) unschedule(&Hall::httpTimer);
}
