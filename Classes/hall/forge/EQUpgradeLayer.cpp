/*
 * Builds the forge window and keeps one of three tab layers open in it at a time. Tab changes go
 * through showTab, which first has the combining tab give back what it holds and then swaps the
 * layers by tag. The handlers that leave the window make the same give-back call before they
 * remove it. The purse labels are written only when showMoney is called, so whoever changes the
 * user's money has to call it. Touches are passed to the menu by hand.
 */
#include "hall/forge/EQUpgradeLayer.h"

#include "chat/SystemAnnouncement.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Log.h"
#include "engine/Owner.h"
#include "hall/forge/ComposeLayer.h"
#include "hall/forge/ForgeTab.h"
#include "hall/forge/InsetLayer.h"
#include "hall/forge/UpLayer.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/ShopLayer.h"
#include "protocol/Format.h"

namespace {

using engine::Vec2;

// The combining tab claims -131, so the window and that tab hold different places in the touch
// order. Keep the two apart when changing either.
constexpr int kTouchPriority = -130;
constexpr engine::Color kTabText{255, 214, 65};
constexpr engine::Color kValueColor{255, 248, 170};
constexpr std::array kTabTexts{"UPGRADE_UPGRADE", "UPGRADE_INSET", "UPGRADE_COMPOSE"};
// Index i means the same tab here, in kTabTexts and in tabs_, so a reordering has to be made in
// both tables.
constexpr std::array kTabTags{ForgeTab::kUpgradeTag, ForgeTab::kInsetTag, ForgeTab::kComposeTag};
// From the screen's centre.
constexpr float kTabY = 262;
constexpr float kFirstTabX = -400;
// Puts the tabs at x -400, -240 and -80 from the centre.
constexpr float kTabStep = 160;
// Where the bag has its close button: the guide points at both with one picture.
constexpr Vec2 kCloseAt{414, 285};
constexpr Vec2 kShopAt{420, -262};
constexpr Vec2 kTitleAt{220, 290};
constexpr float kCoinsY = -235, kDiamondsY = -288;
constexpr float kMoneyX = 180, kMoneyButtonX = 300;
constexpr int kShopZ = 2002;
// This and kShopZ are orders among the children of the forge's parent, where those layers are
// added, not inside the forge.
constexpr int kIapZ = 2025;
constexpr int kGuideHintTag = 5008;

}  // namespace

EQUpgradeLayer::EQUpgradeLayer() : ModalLayer({.priority = kTouchPriority, .clickSound = false}) {}
EQUpgradeLayer::~EQUpgradeLayer() = default;

// The order matters near the end: showMoney needs both labels, and showTab needs the tab buttons,
// because it disables the one it opens.
bool EQUpgradeLayer::init() {
    setTag(kTag);
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg")))
        back->setPosition(centre);
    for (const auto& [picture, at] :
         {std::pair{"up_bg1.png", Vec2{-230, -10}}, std::pair{"up_bg3.png", Vec2{220, 10}}}) {
        if (engine::Sprite* const decoration = addChild(engine::Sprite::create(picture)))
            decoration->setPosition(centre + at);
    }
    menu_ = addChild(engine::Menu::create(), 5);
    menu_->setPosition({0, 0});
    // The menu has no touch priority of its own; onTouchBegan and onTouchEnded below hand the
    // touches to it.
    menu_->setTouchPriority(std::nullopt);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int tag = kTabTags[i];
        tabs_[i] = MutiLangUtil::getControlButton(langText(kTabTexts[i]), FONT_A, 12, kTabText, engine::kBlack,
                                                  "button_1_148_78.png", "button_2_148_78.png", "button_2_148_78.png",
                                                  [this, tag] { showTab(tag); });
        // A button that could not be made leaves a null entry, which showTab checks for. The
        // others keep their places, since the position comes from i.
        if (!tabs_[i]) continue;
        tabs_[i]->setPosition(centre + Vec2{kFirstTabX + kTabStep * static_cast<float>(i), kTabY});
        menu_->addChild(tabs_[i]);
    }
    for (const auto& [y, press] : {std::pair{kCoinsY, &EQUpgradeLayer::menuBuyMoney1Back},
                                   std::pair{kDiamondsY, &EQUpgradeLayer::menuBuyMoney2Back}}) {
        // The member pointer is copied into the lambda because the loop's binding is gone by the
        // time the button is pressed.
        if (engine::MenuItem* const money =
                engine::MenuItem::create("a_1.png", "a_2.png", [this, press = press] { (this->*press)(); })) {
            money->setPosition(centre + Vec2{kMoneyButtonX, y});
            menu_->addChild(money);
        }
    }
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_1.png", "close_2.png", [this] { menuCloseBack(); })) {
        close->setPosition(centre + kCloseAt);
        menu_->addChild(close);
    }
    if (engine::MenuItem* const shop =
            engine::MenuItem::create("up_shop_1.png", "up_shop_2.png", [this] { menuShopBack(); })) {
        shop->setPosition(centre + kShopAt);
        menu_->addChild(shop);
    }
    // The tuples carry the addresses of the label fields, so one loop fills both coins_ and
    // diamonds_.
    for (const auto& [y, picture, label] :
         {std::tuple{kCoinsY, "luck_money1.png", &coins_}, std::tuple{kDiamondsY, "luck_money2.png", &diamonds_}}) {
        if (engine::Sprite* const plate = addChild(engine::Sprite::create("money_bg.png"), 4)) {
            plate->setPosition(centre + Vec2{kMoneyX, y});
            if (engine::Sprite* const coin = addChild(engine::Sprite::create(picture), 4)) {
                // Sits by the plate's left edge: with a plate 200 wide, x is 180 - 100 + 4 = 84
                // from the centre.
                coin->setPosition(centre + Vec2{kMoneyX - plate->width() / 2 + 4, y});
            }
        }
        *label = addChild(engine::Label::create("", 30, {200, 40}, engine::HAlign::Center, engine::VAlign::Center), 4);
        (*label)->setColor(kValueColor);
        (*label)->setPosition(centre + Vec2{kMoneyX + 10, y});
    }
    showMoney();
    MutiLangUtil::addControlLabelSprite("UPGRADE_PLANT", FONT_A, 25, kTabText, kTabText, this, centre + kTitleAt, 2);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("bag_eq_bg.png"), 1)) {
        frame->setAnchor({0, 0});
        frame->setPosition(centre + Vec2{25, -195});
    }
    showTab(ForgeTab::kUpgradeTag);
    const FreshHelpEntity step = FreshHelp::getEntityByStep(freshHelpStep);
    // Only guide steps whose key starts with "plant-" are shown on opening the forge.
    if (step.key.starts_with("plant-")) FreshHelp::showIcon(this, step.id, step.key);
    // Stays false while the forge is open; onExit sets it back.
    isInvite = false;
    return true;
}

void EQUpgradeLayer::onExit() {
    isInvite = true;
    ModalLayer::onExit();
}

// Reads the current totals from the user and keeps no copy of them.
void EQUpgradeLayer::showMoney() {
    coins_->setText(formatText("%d", user->getMoney1()));
    diamonds_->setText(formatText("%d", user->getMoney2()));
}

void EQUpgradeLayer::showTab(int tag) {
    removeChildByTag(kGuideHintTag);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // The open tab's button is the disabled one, so it can't be pressed again.
        if (tabs_[i]) tabs_[i]->setEnabled(kTabTags[i] != tag);
    }
    // The combining tab's gems and stone go back to the bag before the tab goes.
    returnComposedGems();
    for (const int other : kTabTags) {
        if (other != tag) removeChildByTag(other);
    }
    // Asking for the tab that is already open keeps its layer and state, but the hint is gone and
    // the combining tab has given its items back by now.
    if (childByTag(tag)) return;
    if (tag == ForgeTab::kUpgradeTag) {
        addChild(UpLayer::create(), 2, tag);
    } else if (tag == ForgeTab::kInsetTag) {
        addChild(InsetLayer::create(), 2, tag);
        FreshHelp::checkComplete(this, "plant-insetOre", this, "plant-moveInsetWeapon", false);
    } else {
        // Callers pass only the values in kTabTags. Another number would open this tab under a tag
        // that the loop above never removes.
        addChild(ComposeLayer::create(), 2, tag);
        FreshHelp::checkComplete(this, "plant-composeOre", this, "plant-moveOre", false);
    }
}

// Does nothing unless the combining tab is open, so it can be called on each way out. It must run
// while that tab is still a child, since it finds it by tag.
void EQUpgradeLayer::returnComposedGems() {
    if (auto* const compose = childByTag<ComposeLayer>(ForgeTab::kComposeTag)) compose->giveBack();
}

// The same switch as the tab button, with a click added; the buttons themselves call showTab
// directly.
void EQUpgradeLayer::menuUpgradeBack() {
    startMusic(Sound::kClick);
    showTab(ForgeTab::kUpgradeTag);
}

void EQUpgradeLayer::menuInsetBack() {
    startMusic(Sound::kClick);
    showTab(ForgeTab::kInsetTag);
}

void EQUpgradeLayer::menuComposeBack() {
    startMusic(Sound::kClick);
    showTab(ForgeTab::kComposeTag);
}

void EQUpgradeLayer::menuBuyMoney1Back() {
    startMusic(Sound::kClick);
    returnComposedGems();
    // Taken before the window is removed, as parent() is of no use afterwards. The last line uses
    // only this local and no member, because the removal may free the window.
    engine::Ref<engine::Node> owner = parent();
    if (!owner) return;
    // Leaving first: the forge lets invitations through again as it goes, and the notice holds them back after it.
    removeFromParent();
    owner->addChild(IapLayer::create(kIapFromLobby, nullptr, nullptr), kIapZ);
}

// Both purse buttons open the same top-up layer.
void EQUpgradeLayer::menuBuyMoney2Back() {
    menuBuyMoney1Back();
}

void EQUpgradeLayer::menuShopBack() {
    startMusic(Sound::kClick);
    returnComposedGems();
    engine::Node* const owner = parent();
    if (!owner) return;
    owner->addChild(ShopLayer::create(), kShopZ, ShopLayer::kTag);
    // Comes last because the window may be freed by it.
    removeFromParent();
}

void EQUpgradeLayer::menuCloseBack() {
    returnComposedGems();
    // The guide check is given this window, so it has to run before the window is removed.
    FreshHelp::checkComplete(this, "packAndPlant-close", nullptr, "", true);
    engine::notify("HallMenu::checkFreshShow");
    startMusic(Sound::kClick);
    removeFromParent();
}

// Takes every touch, including those that miss the buttons. Once the menu has accepted a touch,
// later ones are not offered to it until that touch ends.
bool EQUpgradeLayer::onTouchBegan(const engine::Touch& touch) {
    if (!menuTouch_) menuTouch_ = menu_->onTouchBegan(touch);
    return true;
}

void EQUpgradeLayer::onTouchEnded(const engine::Touch& touch) {
    if (!menuTouch_) return;
    // Cleared before the menu is told, since a button press can run menuCloseBack and remove the
    // window; no member may be used after the call.
    menuTouch_ = false;
    menu_->onTouchEnded(touch);
}
