/*
 * Gives the battle layer its two chat controls, a button for the chat panel and one for the emote
 * picker, both placed from the visible top-left corner. The chat panel is created on first use and
 * from then on only shown or hidden, so chat_ stays set. The picker is the opposite: it is built
 * anew for each opening and found again by its tag. A chosen emote is shown on the player's own
 * combatant and then sent to the server.
 */
#include "battle/BattleChatLayer.h"
#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "battle/BattleUILayer.h"
#include "battle/Expression.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Menu.h"

namespace {

// From the visible top-left corner.
constexpr engine::Vec2 kEmoteButton{127, -47};
constexpr engine::Vec2 kChatButton{46, -46};
constexpr engine::Vec2 kPicker{262, -175};
constexpr int kPickerTag = 777;
constexpr int kChatZ = 20;

}  // namespace

void BattleUILayer::addChatButtons(engine::Menu& menu) {
    const engine::Vec2 leftTop = VisibleRect::leftTop();
    if (engine::MenuItem* emote = engine::MenuItem::create("gameui_expression_bt_1.png", "gameui_expression_bt_1.png",
                                                           [this] { showExpressionLayer(); })) {
        emote->setPosition(leftTop + kEmoteButton);
        menu.addChild(emote);
    }
    if (engine::MenuItem* chat =
            engine::MenuItem::create("chat_bt_2.png", "chat_bt_1.png", [this] { showChatLayer(); })) {
        chat->setPosition(leftTop + kChatButton);
        menu.addChild(chat);
    }
}

void BattleUILayer::showChatLayer() {
    if (chat_) {
        chat_->setVisible(!chat_->isVisible());
        // Messages may have come while the panel was hidden, so the list is reloaded on the way to
        // visible and not on the way out.
        if (chat_->isVisible()) chat_->reloadChatData();
        return;
    }
    chat_ = addChild(BattleChatLayer::create(
                         &scene_, [this] { removeChatLayer(); }, user ? user->getNickName() : std::string()),
                     kChatZ);
}

void BattleUILayer::showChatList(const std::list<ChatInfoEntity>&) {
    // Called only without a panel: with one, showChatLayer would toggle it and could hide it.
    if (!chat_) showChatLayer();
    if (!chat_) return;
    chat_->setVisible(true);
    chat_->startFadeOut();
    chat_->reloadChatData();
}

void BattleUILayer::removeChatLayer() {
    if (chat_) chat_->setVisible(false);
}

void BattleUILayer::showExpressionLayer() {
    // The tagged child is itself the open state, so a second press closes the picker.
    if (childByTag(kPickerTag)) return removeChildByTag(kPickerTag);
    Expression* const picker = Expression::create([this](Expression&, const std::string& name) {
        // Looked up when an emote is chosen, not when the picker opens; there may be no own
        // combatant by then.
        BattleUserSprite* const me = scene_.own();
        if (!me) return;
        me->showSelectedPicture("expression_" + name + ".png");
        BattleSocket::sendSkillOrFace(me->getUserUid(), name);
    });
    picker->setPosition(VisibleRect::leftTop() + kPicker);
    addChild(picker, kChatZ, kPickerTag);
}
