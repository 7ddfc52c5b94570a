#pragma once

#include <array>
#include <map>
#include <string>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

class ScmlPlayer;
namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

/// One prize of a deal: the item and its count (days for equipment).
struct LuckItem {
    int tid = 0;
    int num = 0;

    bool operator==(const LuckItem&) const = default;
};

/// The rules of the table, apart from its drawing.
namespace LuckDraw {

inline constexpr int kSlots = 5;

/// Whether the prize is shown with the plain animations; coins, diamonds and every other item are highlighted.
bool isPlainPrize(int tid);
/// "X 500", or "7 days" for equipment.
std::string countText(const LuckItem& prize);
/// The prize that each slot but the picked one shows once the won prize is known, by slot. The won item's id is
/// skipped wherever it lies, so a repeated id leaves the last slots without a prize.
std::map<int, LuckItem> remainingPrizes(const std::map<int, LuckItem>& dealt, int pickedSlot, int wonTid);
/// The order in which the gathered cards go back to their places; card 3 stays where they were gathered.
inline constexpr std::array kSpreadOrder{1, 5, 2, 4};

}  // namespace LuckDraw

/// The lucky draw: pay for a deal, watch five prizes go face down and shuffle, pick one card.
class LuckDrawLayer : public ModalLayer {
public:
    static LuckDrawLayer* create() { return engine::make<LuckDrawLayer>(); }
    LuckDrawLayer();

    void byFree();
    void byMoney1();
    void byMoney2();
    void menuCloseBack();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    int freeDrawsLeft() const { return freeDrawsLeft_; }
    bool isReady() const { return ready_; }
    bool canTouch() const { return canTouch_; }
    int pickedSlot() const { return pickedSlot_; }
    /// Where slot 1 to 5 lies on the screen.
    static engine::Vec2 slotPoint(int slot);

protected:
    bool init() override;
    void onExit() override;

private:
    enum class DrawKind { kFree = 1, kCoins = 2, kDiamonds = 3 };

    void initTxTidMap();
    void sendFreshLuck(DrawKind kind);
    void freshLuckBack(const HttpPostJsonObject& reply);
    void freshLuck();
    void openALLCard();
    void showAllCard();
    void closeALLCard();
    void collectCard();
    void uncoupleCard();
    void setCanTouch();
    void sendGetLuckPai();
    void getLuckPaiBack(const HttpPostJsonObject& reply);
    void getLuckPai();
    void openCard(int slot, int tid, int count);
    void showCard();
    void openOtherCard();
    void showAllCard1();
    void clearCard();
    void initCard();

    void layOutPlainCards();
    void showDrawButtons(bool shown);
    void showBusy();
    void hideBusy();
    void showRefusal(int code);
    /// The prize's face animation in place of `card`, which goes.
    ScmlPlayer* turnUp(engine::Node* card, const LuckItem& prize);
    /// A closed card in place of each face, showing its prize as it turns.
    void turnDown();
    /// The count and the stars on a face.
    void labelFace(ScmlPlayer* face, const LuckItem& prize, bool stars);

    engine::Menu* menu_ = nullptr;
    bool menuHoldsTouch_ = false;
    int pickedSlot_ = 0;
    std::map<int, int> plainPrizes_;
    std::map<int, engine::Sprite*> plainCards_;
    std::map<int, ScmlPlayer*> faces_;
    std::map<int, ScmlPlayer*> closedCards_;
    std::map<int, LuckItem> prizes_;
    /// What each face shows: after a pick the prizes move to other slots.
    std::map<int, LuckItem> shown_;
    engine::MenuItem* freeButton_ = nullptr;
    engine::MenuItem* coinButton_ = nullptr;
    engine::MenuItem* paidButton_ = nullptr;
    int spreadStep_ = 0;
    int freeDrawsLeft_ = 0;
    engine::Label* freeCount_ = nullptr;
    int replyCode_ = 0;
    DrawKind drawKind_ = DrawKind::kFree;
    LuckItem won_;
    bool ready_ = true;
    bool canTouch_ = false;
    int coinPrice_ = 0;
    int paidPrice_ = 0;
    PendingRequest request_;
};
