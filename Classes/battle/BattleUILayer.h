#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleDisplay.h"
#include "engine/Node.h"
#include "protocol/Json.h"

class BattleChatLayer;
class BattleScene;
class ScmlPlayer;
struct ChatInfoEntity;

namespace engine {
class Action;
class DigitLabel;
class Label;
class Menu;
class MenuItem;
class ProgressBar;
class Sprite;
}  // namespace engine

/// The battle's display and controls over the terrain: the bottom bar with the weapons, the energy ring, the
/// vitality bar and the pass button, the turn timer, a life panel per combatant with its statuses, the side's hearts,
/// markers for combatants out of view, the turn order, the round banner and the win or lose tip.
class BattleUILayer : public engine::Layer, public BattleDisplay {
public:
    static BattleUILayer* create(BattleScene& scene, int weapon);
    BattleUILayer(BattleScene& scene, int weapon) : scene_(scene), weapon_(weapon) {}
    bool init() override;

    void lockUi();
    void unLockUi();
    void lockCommenPao();
    void unlockCommenPao();
    void lockBullte3() { bullte3Locked_ = true; }
    void unlockBullte3() { bullte3Locked_ = false; }
    void lockFly();
    void unlockFly();
    void lockMoves();
    void unlockMoves();
    void lockSkills();
    void unlockSkills();
    /// A shell skill rules out the others but stealth and blink.
    void disableSomeSkill(int skill);
    void useBullte1();
    void useBullte2();
    void useBullte3();
    void useFly();
    void useSkill(engine::MenuItem& sender);
    /// 1 faces left, 0 right.
    void changeUserFace(int left);
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }
    void updatePow(int energy);
    void updateCdList(const Json::Value& rows);
    void showRoundNum(int round);
    /// 1 won, 2 your turn, 3 lost.
    void showTips(int type);
    void showStorm();
    void showStormNow();
    void showLevelUpTips(int level);
    /// A banner the server awards after a shot: 1 to 5.
    void showSpecialDisplay(int t);
    void showSpecialDisplay1(int t) { showSpecialDisplay(t); }
    void showSpecialDisplay2(int t) { showSpecialDisplay(t); }
    void showSpecialDisplay3(int t) { showSpecialDisplay(t); }
    void removeSpecialDisplay1() { removeSpecialDisplay(1); }
    void removeSpecialDisplay2() { removeSpecialDisplay(2); }
    void removeSpecialDisplay3() { removeSpecialDisplay(3); }
    bool hasWon() const { return won_; }
    void setStartGameTime();
    /// The device's time in whole seconds.
    static long getNowTime();
    /// The leave button: asks first.
    void ComfirmLeave();
    /// Tells the server and waits for its result, at most 11 s.
    void leaveBattle();
    /// The shell the player has chosen.
    int pao_id() const { return paoId_; }

    // The battle chat window and the emote picker.
    void showChatLayer();
    void showChatList(const std::list<ChatInfoEntity>& lines);
    void removeChatLayer();
    void showExpressionLayer();
    BattleChatLayer* chatLayer() const { return chat_; }

    // No control reaches these: the battle's help page and the terrain's zoom in and out.
    void showHelpLayer();
    void menuGameUI_sf_f_ItemBack();
    void menuGameUI_sf_s_ItemBack();

    // Built by the scene once every combatant exists.
    void initLifeUI();
    void createCdList();
    void initRoleUiPoint();

    // BattleDisplay.
    void updateVitBar(int vitality) override;
    void updateBloodBar(int uid, int life, int limit) override;
    void updateLifeBar(bool ally) override;
    void addNirvanaEffect(int id, int uid) override;
    void removeNirvanaEffect(int id, int uid) override;
    void removeAllNirvanaEffect(int uid) override;
    void showNirvanaEffectTips(int id, int uid) override;

    /// Keeps each out-of-view combatant's marker at the screen edge.
    void checkRolePosition();

    engine::Sprite* panel(int uid) const { return find(panels_, uid); }
    engine::Sprite* lifeBar(int uid) const { return find(lifeBars_, uid); }
    engine::Node* marker(int uid) const { return find(markers_, uid); }
    std::size_t hearts(bool ally) const { return (ally ? allyHearts_ : enemyHearts_).size(); }
    engine::Sprite* statusIcon(int uid, int id) const;
    engine::Node* turnList() const { return turnList_; }
    engine::ProgressBar* vitalityBar() const { return vitality_; }
    engine::ProgressBar* energyBar() const { return energy_; }
    engine::MenuItem* skillButton(int skill) const { return find(skills_, skill); }
    engine::MenuItem* weaponButton(int bid) const { return find(weapons_, bid); }
    engine::MenuItem* flyButton() const { return fly_; }
    engine::Sprite* arrow(int direction) const { return direction == 1 ? leftArrow_ : rightArrow_; }
    /// 1 while the left arrow is held, 2 the right, 0 none.
    int moveDirection() const { return direction_; }
    /// The special shot is armed.
    bool is_nirvana() const { return isNirvana_; }
    /// The double-shot skill is armed for this turn.
    bool is_double() const { return isDouble_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void useBullte(int bid);
    void addChatButtons(engine::Menu& menu);
    void move();
    void addSkills(engine::Menu& menu);
    void tintArrows(engine::Color color);
    void initBattleUILayer(int weapon);
    void createPow();
    void initRoundTime();
    void showPass();
    void hidePass();
    void startTime();
    void stopTime();
    void doTime();
    void finishActionInUi();
    void finishActionInUi2();
    void waitLeftTimer();
    void jumpToHall();
    /// After the win or lose tip: the result board when the battle is over, else back out.
    void hideTips();
    void delayGameOver();
    void removeSpecialDisplay(int kind);
    /// A special display's slide along its row.
    static std::unique_ptr<engine::Action> getActions(float visibleWidth, float pictureWidth, float y);
    /// A status tip pops up, overshoots and settles.
    static std::unique_ptr<engine::Action> getNirvanaEffectActions();
    void removeNirvanaEffectTips();
    void hideLevelUpTips1();
    engine::Sprite* bannerPicture(const std::string& name, bool byLanguage);
    engine::Sprite* slideBanner(engine::Sprite* shown, float enterX, float middleX, float leaveX, float y);
    engine::Size window() const;
    bool isAllyUid(int uid) const;
    template <class T>
    static T* find(const std::map<int, T*>& nodes, int uid) {
        const auto found = nodes.find(uid);
        return found == nodes.end() ? nullptr : found->second;
    }

    BattleScene& scene_;
    int weapon_;
    int paoId_ = 0;
    bool isNirvana_ = false;
    bool isDouble_ = false;
    std::vector<engine::Sprite*> timeDigits_;
    engine::MenuItem* pass_ = nullptr;
    std::map<int, engine::MenuItem*> weapons_;
    engine::ProgressBar* energy_ = nullptr;
    engine::Node* turnList_ = nullptr;
    engine::ProgressBar* vitality_ = nullptr;
    engine::MenuItem* fly_ = nullptr;
    engine::Sprite* leftArrow_ = nullptr;
    engine::Sprite* rightArrow_ = nullptr;
    std::map<int, engine::MenuItem*> skills_;
    std::map<int, engine::Label*> skillLabels_;
    std::map<int, int> skillUses_;
    bool weaponsLocked_ = false;
    bool bullte3Locked_ = false;
    bool flyLocked_ = false;
    bool movesLocked_ = false;
    bool pressed_ = false;
    /// The finger on the held arrow.
    int holdingTouch_ = 0;
    int direction_ = 0;
    std::map<int, engine::Sprite*> panels_;
    std::map<int, engine::Sprite*> lifeBars_;
    std::map<int, engine::Node*> markers_;
    std::map<int, std::map<int, engine::Sprite*>> statusIcons_;
    std::vector<engine::Sprite*> allyHearts_;
    std::vector<engine::Sprite*> enemyHearts_;
    engine::Size window_;
    std::map<std::string, engine::Sprite*> banners_;
    engine::DigitLabel* roundNumber_ = nullptr;
    std::array<engine::Sprite*, 3> specialDisplays_{};
    bool won_ = false;
    int leaveWait_ = 0;
    ScmlPlayer* glow_ = nullptr;
    BattleChatLayer* chat_ = nullptr;
    long startGameTime_ = getNowTime();
};
