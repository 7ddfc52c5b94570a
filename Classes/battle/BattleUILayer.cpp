#include "battle/BattleUILayer.h"

#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "battle/Round.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr int kTimerPictures = 16;
constexpr float kSecond = 1.0F;
constexpr int kWarningSound = 14;
constexpr int kPassSound = 20;
constexpr int kClickSound = 1;
constexpr float kBannerSeconds = 1.5F;
constexpr float kTipSeconds = 3.0F;
constexpr int kEncounterGraceSeconds = 30;
constexpr int kOtherGraceSeconds = 90;
constexpr int kLeaveDialogTag = 1888;
constexpr int kFlyPid = 999;

}  // namespace

BattleUILayer* BattleUILayer::create(BattleScene& scene, int weapon) {
    return engine::make<BattleUILayer>(scene, weapon);
}

bool BattleUILayer::init() {
    // The flag outlives a battle: each starts unlocked, so that the panels' lock takes.
    Round::ROUND_FLAG = Round::kUnlocked;
    const engine::Vec2 bottom = VisibleRect::bottom();
    const engine::Vec2 top = VisibleRect::top();
    if (engine::Sprite* bar = addChild(engine::Sprite::create("gn_bg.png"))) {
        bar->setPosition({bottom.x, bottom.y + bar->height() / 2});
    }
    if ((energy_ = addChild(engine::ProgressBar::create("b_ui_pow.png", engine::ProgressBar::Fill::Clockwise)))) {
        energy_->setPosition({bottom.x + 53, bottom.y + 60});
    }
    engine::Menu* menu = addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    for (const int bid : {1, 2, 3}) {
        const std::optional<DBItemPao> row = SQLite3DB::getSQLite3DB()->getItemPao(weapon_ > 0 ? weapon_ : 1, bid);
        if (!row) continue;
        if (bid == 3) {
            engine::MenuItem* special =
                engine::MenuItem::create("gn_power_2.png", "gn_power_2.png", [this] { useBullte3(); });
            if (special) {
                special->setPosition({bottom.x + 53, bottom.y + 60});
                special->setOpacity(0);
                menu->addChild(special, 0, row->pid);
                weapons_[3] = special;
            }
            continue;
        }
        const std::string name = "gn_bt" + std::to_string(bid);
        engine::MenuItem* button = engine::MenuItem::create(name + "_1.png", name + "_2.png", name + "_1.png",
                                                            [this, bid] { bid == 1 ? useBullte1() : useBullte2(); });
        if (!button) continue;
        button->setPosition({bottom.x + (bid == 1 ? -200.0F : -89.0F), bottom.y + 51});
        menu->addChild(button, 0, row->pid);
        weapons_[bid] = button;
    }
    if ((fly_ = engine::MenuItem::create("gn_fx_1.png", "gn_fx_2.png", "gn_fx_1.png", [this] { useFly(); }))) {
        fly_->setPosition({bottom.x + 182, bottom.y + 45});
        menu->addChild(fly_, 0, kFlyPid);
    }
    addSkills(*menu);
    const auto arrow = [&](const char* picture, float x) {
        engine::Sprite* shown = addChild(engine::Sprite::create(picture));
        if (shown) shown->setPosition({bottom.x + x, bottom.y + 41});
        return shown;
    };
    leftArrow_ = arrow("gn_move_left1.png", -424);
    rightArrow_ = arrow("gn_move_right1.png", -315);
    if ((pass_ = engine::MenuItem::create("pass_1.png", "pass_2.png", [this] { finishActionInUi(); }))) {
        pass_->setPosition({top.x, top.y - 120});
        pass_->setVisible(false);
        menu->addChild(pass_);
    }
    if (engine::MenuItem* leave =
            engine::MenuItem::create("gn_close_1.png", "gn_close_2.png", [this] { ComfirmLeave(); })) {
        leave->setPosition({VisibleRect::rightTop().x - 35, VisibleRect::rightTop().y - 170});
        menu->addChild(leave);
    }
    for (int i = 0; i < kTimerPictures; ++i) {
        engine::Sprite* digit = engine::Sprite::create("time" + std::to_string(i) + ".png");
        if (!digit) digit = engine::Sprite::create();
        digit->setPosition({top.x, top.y - 70});
        digit->setVisible(false);
        timeDigits_.push_back(addChild(digit));
    }
    if (engine::Sprite* frame = addChild(engine::Sprite::create("b_ui_tp_bg.png"))) {
        frame->setPosition({bottom.x + 357.5F, bottom.y + 15});
    }
    if ((vitality_ = addChild(engine::ProgressBar::create("b_ui_tp.png", engine::ProgressBar::Fill::FromLeft)))) {
        vitality_->setPosition({bottom.x + 355, bottom.y + 15});
        vitality_->setPercentage(100);
    }
    useBullte(1);
    return true;
}

void BattleUILayer::useBullte(int bid) {
    const auto found = weapons_.find(bid);
    if (found == weapons_.end()) return;
    paoId_ = found->second->tag();
    isNirvana_ = bid == 3;
    for (const auto& [other, button] : weapons_) {
        if (other != 3) button->setSelected(other == bid);
    }
}

void BattleUILayer::lockUi() {
    if (Round::ROUND_FLAG == Round::kLocked) return;
    Round::ROUND_FLAG = Round::kLocked;
    if (pass_) pass_->setVisible(false);
    stopTime();
    lockFly();
    lockCommenPao();
    lockBullte3();
    lockSkills();
    lockMoves();
}

void BattleUILayer::unLockUi() {
    if (Round::ROUND_FLAG != Round::kLocked) return;
    showTips(2);
    Round::ROUND_FLAG = Round::kUnlocked;
    if (pass_) pass_->setVisible(true);
    startTime();
    unlockFly();
    unlockCommenPao();
    unlockBullte3();
    unlockSkills();
    useBullte1();
    unlockMoves();
    isDouble_ = false;
}

void BattleUILayer::startTime() {
    Round::ROUND_REST_TIME = Round::kTurnSeconds;
    for (engine::Sprite* digit : timeDigits_) digit->setVisible(false);
    schedule(&BattleUILayer::doTime, kSecond);
}

void BattleUILayer::stopTime() {
    unschedule(&BattleUILayer::doTime);
    for (engine::Sprite* digit : timeDigits_) digit->setVisible(false);
}

void BattleUILayer::doTime() {
    const int left = Round::ROUND_REST_TIME;
    if (left < 1) {
        stopTime();
        scene_.finishAction(user ? user->uid : 0, -1, 1);
        return;
    }
    if (left <= kTimerPictures - 1) timeDigits_[static_cast<std::size_t>(left)]->setVisible(false);
    if (left - 1 < kTimerPictures) timeDigits_[static_cast<std::size_t>(left - 1)]->setVisible(true);
    if (left == 2) startMusic(kWarningSound, false);
    Round::ROUND_REST_TIME = left - 1;
}

void BattleUILayer::finishActionInUi() {
    if (Round::ROUND_FLAG != Round::kUnlocked) return;
    startMusic(kPassSound, false);
    scene_.finishAction(user ? user->uid : 0, -2, 1);
}

void BattleUILayer::setStartGameTime() {
    startedAt_ = std::chrono::steady_clock::now();
}

void BattleUILayer::ComfirmLeave() {
    // Leaving early costs the battle: the encounter allows 30 s, the others 90 s.
    const int grace = Room::BATTLE_TYPE == Room::kEncounter ? kEncounterGraceSeconds : kOtherGraceSeconds;
    const bool early = std::chrono::steady_clock::now() - startedAt_ <= std::chrono::seconds(grace);
    const auto text = langValueMap.find(early ? "BATTLE_UI_EXIT_WITH_DIS" : "BATTLE_UI_EXIT");
    DialogUtils::showErrorDialog(
        this, text == langValueMap.end() ? std::string() : text->second, [this] { leaveBattle(); }, true,
        kLeaveDialogTag, kLeaveDialogTag);
}

void BattleUILayer::leaveBattle() {
    BattleSocket::sendOutBattle();
    BattleScene::goToHall();
}

void BattleUILayer::updatePow(int energy) {
    if (!energy_) return;
    // The ring stops just short of full: the glow tells a full charge.
    constexpr float kPercentPerEnergy = 0.125F;
    constexpr int kBarAction = 42;
    const float percent = static_cast<float>(std::min(energy, BattleUserSprite::kFullEnergy - 1)) * kPercentPerEnergy;
    energy_->stopAction(kBarAction);
    energy_->runAction(engine::act::progressTo(0.1F, percent), kBarAction);
}

engine::Sprite* BattleUILayer::banner(const std::string& picture, float seconds) {
    // Banners carry words: each language has its own.
    engine::Sprite* shown = MutiLangUtil::getSpriteByLanguageType(picture);
    if (!shown) return nullptr;
    shown->setPosition(VisibleRect::center());
    addChild(shown, 10);
    shown->runAction(
        engine::act::sequence(engine::act::delay(seconds), engine::act::fadeOut(0.3F), engine::act::removeSelf()));
    return shown;
}

void BattleUILayer::showRoundNum(int round) {
    if (engine::Sprite* shown = banner("b_round", kBannerSeconds)) {
        engine::Label* number = shown->addChild(engine::Label::create(std::to_string(round), 40));
        number->setOutline(3);
        number->setPosition({shown->width() - 50, shown->height() / 2});
    }
}

void BattleUILayer::showTips(int type) {
    banner(type == 1 ? "b_win" : type == 2 ? "b_your_turn" : "b_lose", type == 2 ? kBannerSeconds : kTipSeconds);
}

void BattleUILayer::showStorm() {
    banner("b_storm", kBannerSeconds);
}

void BattleUILayer::showStormNow() {
    banner("b_storm_now", kBannerSeconds);
}
