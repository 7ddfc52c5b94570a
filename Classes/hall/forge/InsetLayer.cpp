/*
 * Shows one equipment item with its three gem sockets and asks the hall server to set a gem, take
 * one out or open the third socket. The picker drops an item through setInsetItem and then gems
 * through insetDiamond, while the buttons start the other two requests. Nothing is booked when a
 * request goes out: the reply handlers write the result to user->upgradeMap, and setEquipment
 * draws the sockets from there. In a record a positive socket value is the gem's id, 0 is an open
 * empty socket, and a negative third value is a closed one.
 */
#include "hall/forge/InsetLayer.h"

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/forge/UpBagLayer.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/SwitchKeys.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Vec2;

// From the screen's centre.
constexpr Vec2 kSlotAt{-230, 10};
// Sockets 1, 2 and 3 in that order: above the item, to its right and to its left. The last is the
// one that can be closed.
constexpr std::array kSocketAt{Vec2{-230, 160}, Vec2{-100, 10}, Vec2{-360, 10}};
constexpr float kRemoverDrop = 75;
constexpr Vec2 kBackAt{-230, 30};
constexpr std::array kHelpAt{Vec2{-230, -175}, Vec2{-230, -235}};
constexpr Vec2 kPickerAt{25, -195};
// One tag for each socket's gem icon, by which the icons are found and removed before a new
// drawing.
constexpr std::array kGemTags{201, 202, 203};
constexpr int kItemBurstTag = 103;
constexpr int kGemBurstTag = 102;
// The burst tags have the same numbers as the forge's tab tags but don't clash with them: bursts
// are children of this tab, and the tabs are children of the window.
constexpr int kPunchTag = 101;
constexpr float kBurstSeconds = 1;
constexpr float kRequestSeconds = 30;
constexpr float kQuickStep = 0.1f;
constexpr float kSlowStep = 0.5f;
constexpr engine::Color kGold{255, 214, 65};
// Above the picker, which would hide most of it.
constexpr int kToastZ = 10;

/// The one statistic a gem raises, as a text of `prefix` + AP, DP, CP or HP.
std::string gemPart(int gem, const char* prefix) {
    const Item* const item = WorldData::getWorld_item(gem);
    // An unknown gem gives an empty text, so the message in resultString simply lacks that part.
    if (!item) return {};
    const std::string stem = prefix;
    // The first match in the order AP, DP, CP, HP wins. A gem with ap 5 and hp 20 and the prefix
    // "INSET_CH_RESULT_ADD_" gives the text "INSET_CH_RESULT_ADD_AP" with 5, and its hp is not
    // mentioned.
    if (item->ap >= 1) return langText(stem + "AP", item->ap);
    if (item->dp != 0) return langText(stem + "DP", item->dp);
    if (item->cp != 0) return langText(stem + "CP", item->cp);
    if (item->hp != 0) return langText(stem + "HP", item->hp);
    return {};
}

}  // namespace

// Builds the tab with its buttons and lock hidden; they appear when setEquipment runs for a placed
// item.
bool InsetLayer::init() {
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("up_inset_bg.png")))
        back->setPosition(centre + kBackAt);
    for (std::size_t i = 0; i < kHelpAt.size(); ++i) {
        engine::Label* const help =
            addChild(engine::Label::create(langText(i == 0 ? "UPGRADE_INSET1" : "UPGRADE_INSET2"), 30, {460, 90},
                                           engine::HAlign::Center, engine::VAlign::Center),
                     1);
        help->setColor({255, 246, 223});
        help->setPosition(centre + kHelpAt[i]);
    }
    menu_ = addChild(engine::Menu::create(), 4);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);
    auto smallButton = [](const char* key, std::function<void()> press) {
        return MutiLangUtil::getControlButton(langText(key), FONT_A, 8, kGold, engine::kBlack, "button_1_92_37.png",
                                              "button_1_92_37.png", std::move(press));
    };
    // Sockets count from 1 in requests and handlers, but the arrays count from 0, hence the - 1 on
    // each access.
    for (int socket = 1; socket <= 3; ++socket) {
        removers_[socket - 1] = smallButton("UPGRADE_REMOVE", [this, socket] { menuRemoveBack(socket); });
        if (!removers_[socket - 1]) continue;
        removers_[socket - 1]->setPosition(centre + kSocketAt[socket - 1] - Vec2{0, kRemoverDrop});
        removers_[socket - 1]->setVisible(false);
        menu_->addChild(removers_[socket - 1]);
    }
    if ((opener_ = smallButton("UPGRADE_PUNCH", [this] { menuSocketsBack(); }))) {
        // Shares its place with the third socket's remove button. setEquipment never shows both,
        // as one needs a gem id of at least 1 and the other a negative value.
        opener_->setPosition(centre + kSocketAt[2] - Vec2{0, kRemoverDrop});
        opener_->setVisible(false);
        menu_->addChild(opener_);
    }
    // Drawing order in this tab: slots and help texts at 1, gem icons at 2, the lock and bursts at
    // 3, buttons at 4, the picker at 5 and notices at 10.
    work_.slot = addChild(engine::Sprite::create("up_up_bagbj.png"), 1);
    if (work_.slot) work_.slot->setPosition(centre + kSlotAt);
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
        if ((sockets_[i] = addChild(engine::Sprite::create("up_up_bagbj.png"), 1))) {
            sockets_[i]->setPosition(centre + kSocketAt[i]);
            if (engine::Sprite* const frame = sockets_[i]->addChild(engine::Sprite::create("up_bsbj.png"), 1)) {
                frame->setPosition(sockets_[i]->size().center());
            }
        }
    }
    if ((lock_ = addChild(engine::Sprite::create("up_lock.png"), 3))) {
        lock_->setPosition(centre + kSocketAt[2]);
        lock_->setVisible(false);
    }
    picker_ = addChild(UpBagLayer::create(this, kInsetTag), 5);
    picker_->setPosition(centre + kPickerAt);
    picker_->setBagType(2);
    return true;
}

// The claim made here is given back in onExit; the two have to stay paired.
void InsetLayer::onEnter() {
    claimTouches(kTouchPriority, true);
    Layer::onEnter();
}

void InsetLayer::onExit() {
    releaseTouches();
    Layer::onExit();
}

void InsetLayer::setInsetItem(const UpGradeBag& cell) {
    // The item has to be placed first, because setEquipment reads it from work_.cell.
    work_.place(*this, *picker_, cell);
    setEquipment();
}

// Draws the sockets anew from the user's record, so it has to be called after each change to the
// record of the item shown. For the values 5, 0, -1 it shows an icon and a remove button at socket
// 1, nothing at socket 2, and the lock and its opener at socket 3.
void InsetLayer::setEquipment() {
    FreshHelp::checkComplete(forge(), "plant-moveInsetWeapon", forge(), "plant-showProps", false);
    for (const int tag : kGemTags) removeChildByTag(tag);
    const UserUpgrade* const record = work_.cell ? lookUp(user->upgradeMap, work_.cell->tid) : nullptr;
    // An item without a record counts as having two empty sockets and a closed third.
    const std::array gems{record ? record->solt1 : 0, record ? record->solt2 : 0, record ? record->solt3 : -1};
    for (std::size_t i = 0; i < gems.size(); ++i) {
        const bool holds = gems[i] >= 1;
        if (holds && sockets_[i]) {
            if (engine::Sprite* const icon = addChild(getEqSprite(gems[i]), 2, kGemTags[i])) {
                icon->setPosition(sockets_[i]->position());
            }
        }
        if (removers_[i]) removers_[i]->setVisible(holds);
    }
    // Zero is not closed: an opened third socket without a gem shows neither the lock nor a
    // button.
    const bool closed = gems[2] < 0;
    if (opener_) opener_->setVisible(closed);
    if (lock_) lock_->setVisible(closed);
}

// Clears the sockets once no item is placed. Calling setEquipment instead would not do: without an
// item it takes the third socket as closed and would show the lock and the opener.
void InsetLayer::cleanSet() {
    for (const int tag : kGemTags) removeChildByTag(tag);
    for (engine::MenuItem* const remover : removers_) {
        if (remover) remover->setVisible(false);
    }
    if (opener_) opener_->setVisible(false);
    if (lock_) lock_->setVisible(false);
}

// Picks the lowest empty socket, or 0 when there is nothing to send. With gems 5 and 6 and a
// closed third socket, gem 7 goes to socket 1 and replaces the 5, while another gem 5 gives 0.
int InsetLayer::targetSocket(const UserUpgrade& record, int gem) {
    if (record.solt1 <= 0) return 1;
    if (record.solt2 <= 0) return 2;
    // Tests for exactly 0, unlike the two lines above, because a negative value here means the
    // socket is still closed.
    if (record.solt3 == 0) return 3;
    // Every open socket is full: the first one's gem is replaced, unless it is this very gem.
    return record.solt1 == gem ? 0 : 1;
}

bool InsetLayer::insetDiamond(const UpGradeBag& gem) {
    if (!work_.cell) return false;
    // Indexing adds a record when the item has none yet, so its tid is filled in right after.
    UserUpgrade& record = user->upgradeMap[work_.cell->tid];
    record.tid = work_.cell->tid;
    const int socket = targetSocket(record, gem.tid);
    if (socket == 0) return false;
    const int tid = work_.cell->tid;
    // The lambda holds copies, since the gem parameter is only a reference and another item may
    // lie on the work area when the reply comes.
    send("/hall/soltWeapon.do", {{"tid", tid}, {"solt", socket}, {"bagId", gem.bagId}}, kQuickStep,
         [this, tid, socket, gem](const HttpPostJsonObject& reply) { soltWeaponOver(reply, tid, socket, gem); });
    return true;
}

// The one way out for all three requests. Only a timeout is dropped here; other error codes reach
// the handler, which reports them through failed. The handler is kept twice, once for the normal
// reply and once for a late one.
void InsetLayer::send(const std::string& path, HttpParams params, float delay,
                      std::function<void(const HttpPostJsonObject&)> settle) {
    // Silent when no reply comes; a late reply still books the request's own item, socket and gem.
    request_.send(HttpServer::Hall, path, std::move(params),
                  [settle](const HttpPostJsonObject& reply) {
                      if (reply.get_msg() != status::kTimeout) settle(reply);
                  },
                  {.timeout = kRequestSeconds, .delay = delay, .onLateReply = settle, .busyOn = this});
}

// Tells the player about an error code by itself, so a caller that gets true only has to return.
bool InsetLayer::failed(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    if (code == status::kOk) return false;
    showRequestFailure(this, code, kToastZ);
    return true;
}

void InsetLayer::burst(const char* animation, Vec2 at, int tag) {
    // Leaves one burst per tag: a quick repeat starts the animation again instead of stacking a
    // second on top.
    removeChildByTag(tag);
    if (ScmlPlayer* const shine = ScmlPlayer::create(animation)) {
        shine->setPosition(at);
        addChild(shine, 3, tag);
        shine->runAction(engine::act::sequence(engine::act::delay(kBurstSeconds), engine::act::removeSelf()));
    }
}

namespace {

/// The last slot of "userBag": the gem that went back into the bag.
std::optional<UserBag> returnedGem(const Json::Value& data) {
    const Json::Value& slots = json::getArray(data, "userBag");
    // No slots means that no gem came back, and callers test for that.
    if (slots.empty()) return std::nullopt;
    const Json::Value& last = slots[slots.size() - 1];
    // The callers use only the tid and bagId and add a single gem to the picker, whatever the
    // count here.
    return UserBag{json::getInt(last, "typeId"), json::getInt(last, "bagId"), json::getInt(last, "tid"),
                   json::getInt(last, "num")};
}

// Any number other than 1 or 2 writes the third socket, so callers must pass 1 to 3.
void setSocket(UserUpgrade& record, int socket, int gem) {
    (socket == 1 ? record.solt1 : socket == 2 ? record.solt2 : record.solt3) = gem;
}

}  // namespace

void InsetLayer::soltWeaponOver(const HttpPostJsonObject& reply, int tid, int socket, UpGradeBag gem) {
    if (failed(reply)) return;
    saveUserInfo(reply.get_data());
    const std::optional<UserBag> returned = returnedGem(reply.get_data());
    startMusic(Sound::kForging);
    // Booked under the item and socket of the request, whatever is on the work area now.
    setSocket(user->upgradeMap[tid], socket, gem.tid);
    // Setting gem 7 over gem 5 gives the picker one more 5 here and one 7 less on the next line. A
    // gem set in an empty socket only needs the second step.
    if (returned) picker_->addDiGradeBag2(returned->tid, returned->bagId, 1);
    picker_->subUpGradeBag(gem, 1);
    // If the player has changed the item meanwhile, the record is still updated but the sockets on
    // view belong to another item and are left alone.
    if (work_.cell && work_.cell->tid == tid) {
        if (work_.slot) burst("b_insetb.scml", work_.slot->position(), kItemBurstTag);
        if (sockets_[socket - 1]) burst("b_inseta.scml", sockets_[socket - 1]->position(), kGemBurstTag);
        setEquipment();
    }
    // After the sockets are drawn again, whose guide call would take the next hint away.
    FreshHelp::checkComplete(forge(), "plant-moveInsetOre", forge(), "packAndPlant-close", true);
    DialogUtils::showPopArticle(this, resultString(returned ? returned->tid : 0, gem.tid), kToastZ, engine::kNoTag);
}

void InsetLayer::menuRemoveBack(int socket) {
    startMusic(Sound::kClick);
    if (!work_.cell) return;
    const UserUpgrade* const record = lookUp(user->upgradeMap, work_.cell->tid);
    // The gem is read from the record at the press. Without a record, or with an empty or closed
    // socket, the value is 0 or less and no request goes out.
    const int gem = !record ? 0 : socket == 1 ? record->solt1 : socket == 2 ? record->solt2 : record->solt3;
    if (gem <= 0) return;
    const int tid = work_.cell->tid;
    // The request names only the item and socket; which gem came out is read from the reply.
    send("/hall/delSolt.do", {{"tid", tid}, {"solt", socket}}, kSlowStep,
         [this, tid, socket](const HttpPostJsonObject& reply) { delSoltOver(reply, tid, socket); });
}

void InsetLayer::delSoltOver(const HttpPostJsonObject& reply, int tid, int socket) {
    saveUserInfo(reply.get_data());
    if (failed(reply)) return;
    // Zero empties the socket but leaves it open, so a third socket that was paid for doesn't show
    // its lock again.
    setSocket(user->upgradeMap[tid], socket, 0);
    // A reply without the returned gem books the socket and leaves the picker as it is.
    const std::optional<UserBag> returned = returnedGem(reply.get_data());
    if (returned) picker_->addDiGradeBag2(returned->tid, returned->bagId, 1);
    if (work_.cell && work_.cell->tid == tid) setEquipment();
    DialogUtils::showPopArticle(this, resultString(returned ? returned->tid : 0, 0), kToastZ, engine::kNoTag);
}

void InsetLayer::menuSocketsBack() {
    startMusic(Sound::kClick);
    if (!work_.cell) return;
    // Read once, checked here and carried along to the reply, so the sum taken off is the one that
    // was checked. With a price of 100, a user with 100 diamonds may go on and one with 99 gets
    // the notice.
    const int price = switchValue(SwitchKey::kThirdSocketPrice);
    if (user->getMoney2() < price) {
        DialogUtils::showPopArticle(this, status::kNotEnoughDiamonds, kToastZ, engine::kNoTag);
        return;
    }
    const int tid = work_.cell->tid;
    send("/hall/openSolt.do", {{"tid", tid}}, kQuickStep,
         [this, tid, price](const HttpPostJsonObject& reply) { openSoltOver(reply, tid, price); });
}

void InsetLayer::openSoltOver(const HttpPostJsonObject& reply, int tid, int price) {
    saveUserInfo(reply.get_data());
    if (failed(reply)) return;
    startMusic(Sound::kForging);
    // Moves the third socket from closed to open and empty. This has to come before setEquipment,
    // which then hides the lock and the opener.
    user->upgradeMap[tid].solt3 = 0;
    user->setMoney2(user->getMoney2() - price);
    // The purse labels belong to the forge window and don't follow the user's money by themselves.
    if (auto* const window = dynamic_cast<EQUpgradeLayer*>(forge())) window->showMoney();
    if (work_.cell && work_.cell->tid == tid) {
        if (lock_) burst("b_punch.scml", lock_->position(), kPunchTag);
        setEquipment();
    }
    DialogUtils::showPopArticle(this, status::kSocketOpened, kToastZ, engine::kNoTag);
}

// Takes 0 for "no gem" on either side. Gems 5 and 7 give the exchange text with the loss of 5 and
// the gain of 7; 0 and 7 the setting text; 5 and 0 the removal text; 0 and 0 an empty string.
std::string InsetLayer::resultString(int oldGem, int newGem) {
    if (newGem > 0 && oldGem != 0) {
        return langText("INSET_CH_RESULT") + gemPart(oldGem, "INSET_CH_RESULT_SUB_") +
               gemPart(newGem, "INSET_CH_RESULT_ADD_");
    }
    if (newGem > 0) return langText("INSET_RESULT") + gemPart(newGem, "INSET_CH_RESULT_ADD_");
    if (oldGem >= 1) return langText("ERROR_REMOVE_SUCCESSFULLY") + gemPart(oldGem, "INSET_CH_RESULT_SUB_");
    return {};
}

// The touch handlers leave the work to work_, which gets the menu from here because the menu has
// no touch priority of its own.
bool InsetLayer::onTouchBegan(const engine::Touch& touch) {
    return work_.touchBegan(*menu_, touch);
}

void InsetLayer::onTouchMoved(const engine::Touch& touch) {
    work_.touchMoved(*menu_, *this, touch);
}

void InsetLayer::onTouchEnded(const engine::Touch& touch) {
    // Only an item that went back to the picker clears the sockets; after any other release they
    // stay as drawn.
    if (work_.touchEnded(*menu_, *picker_, touch) == PlacedEquipment::Release::TakenBack) cleanSet();
}
