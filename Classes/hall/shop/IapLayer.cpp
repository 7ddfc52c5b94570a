/*
 * Covers the screen with a notice that top-ups are not open, and holds the purchase of packs that
 * creatLayer can add to the same layer. Buying a pack starts the channel's payment and polls
 * channel_buy_status; once it is paid, the server is asked for the new balances, which are booked
 * into user. The end of a purchase is signalled through closeIapLayer, which IapLayer::close
 * watches for the channels that sell a single pack. Both status variables are global and so shared
 * by the columns, and the polls count ticks in order to give up in time.
 */
#include "hall/shop/IapLayer.h"

#include "chat/SystemAnnouncement.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "hall/ChannelInterface.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/Channel.h"
#include "socket/HttpPostJsonObject.h"
#include "socket/Platform.h"

IapGoodsMap* iapGoodsMap = nullptr;
int channel_buy_status = -1;
bool closeIapLayer = false;

namespace {

using engine::Vec2;

constexpr int kDimOpacity = 100;
constexpr char kNotice[] = "抱歉，暂未开放此功能。";
constexpr engine::Color kNoticeColor{233, 255, 233};
constexpr Vec2 kCloseAt{420, 250};
constexpr Vec2 kHiddenAt{-9999, -9999};
constexpr std::array kColumnAt{Vec2{-405, -293}, Vec2{-114, -293}};
constexpr engine::Size kColumnSize{240, 524};
constexpr float kCloseStep = 0.1f;
// Ticks, not seconds: 9000 steps of 0.1 s are 15 minutes. That equals the 5 minutes that buy may
// poll (3000 steps of 0.1 s) plus the 10 that buy_back_time may (300 steps of 2 s), so a change to
// one step or count shifts this balance.
constexpr int kCloseTicks = 9000;
constexpr float kBuyStep = 0.1f;
constexpr int kBuyTicks = 3000;
constexpr float kCreditStep = 2;
constexpr int kCreditTicks = 300;
constexpr int kColumnPriority = -132;

bool sellsOnePack(int channel) {
    return channel == 13 || channel == 14;
}

using Pack = IapGoods;

// Keys the packs by position from 0, in the order written. The channels named here get three
// diamond packs in both lists; any other gets six coin packs (goodsType 1) and six diamond packs.
// IapListView::cellCount repeats these lengths and has to change with them.
std::array<std::map<int, IapGoods>, 2> packsOf(int channel) {
    auto list = [](std::initializer_list<Pack> packs) {
        std::map<int, IapGoods> positions;
        int position = 0;
        for (const Pack& pack : packs) positions[position++] = pack;
        return positions;
    };
    if (channel == 3 || channel == 13 || channel == 14) {
        return {list({{7, "钻石100", 20000, 0, 150, ""},
                      {8, "钻石200", 100000, 0, 810, ""},
                      {9, "钻石300", 200000, 0, 1650, ""}}),
                list({{10, "钻石500", 500000, 0, 4200, ""},
                      {11, "钻石1000", 1000000, 0, 8625, ""},
                      {12, "钻石2000", 2000000, 0, 17850, ""}})};
    }
    if (channel == 22 || channel == 23 || channel == 24) {
        return {list({{7, "钻石100", 10, 0, 100, ""},
                      {8, "钻石320", 30, 0, 320, "95zhe.png"},
                      {9, "钻石550", 50, 0, 550, "9zhe.png"}}),
                list({{10, "钻石1200", 100, 0, 1200, "85zhe.png"},
                      {11, "钻石6250", 500, 0, 6250, "8zhe.png"},
                      {12, "钻石14500", 1000, 0, 14500, "7zhe.png"}})};
    }
    if (channel == 1) {
        return {list({{13, "钻石60", 6, 0, 60, ""}, {14, "钻石320", 30, 0, 320, ""}, {15, "钻石780", 68, 0, 780, ""}}),
                list({{16, "钻石1500", 128, 0, 1500, ""},
                      {17, "钻石3800", 298, 0, 3800, ""},
                      {18, "钻石6800", 488, 0, 6800, ""}})};
    }
    return {list({{1, "金币1000", 10, 1, 1000, ""},
                  {2, "金币3200", 30, 1, 3200, "95zhe.png"},
                  {3, "金币5500", 50, 1, 5500, "9zhe.png"},
                  {4, "金币12000", 100, 1, 12000, "85zhe.png"},
                  {5, "金币62500", 500, 1, 62500, "8zhe.png"},
                  {6, "金币145000", 1000, 1, 145000, "7zhe.png"}}),
            list({{7, "钻石100", 10, 0, 100, ""},
                  {8, "钻石320", 30, 0, 320, "95zhe.png"},
                  {9, "钻石550", 50, 0, 550, "9zhe.png"},
                  {10, "钻石1200", 100, 0, 1200, "85zhe.png"},
                  {11, "钻石6250", 500, 0, 6250, "8zhe.png"},
                  {12, "钻石14500", 1000, 0, 14500, "7zhe.png"}})};
}

// Builds the lists at the first call, with the channel_id of that moment; a later change of
// channel_id does not rebuild them.
IapGoodsMap& packs() {
    if (!iapGoodsMap) iapGoodsMap = new IapGoodsMap(channel_id);
    return *iapGoodsMap;
}

}  // namespace

std::optional<int> getChargeResult() {
    return platform().getChargeStatus();
}

IapGoodsMap::IapGoodsMap(int channel) : channel_(channel), lists_(packsOf(channel)) {}

// Returns a pointer into the map's own lists, or null for a list other than 0 and 1 or an unknown
// position. The one-pack channels are answered before the range check, so even kHiddenList gives
// them goods 7.
const IapGoods* IapGoodsMap::get(int list, int position) const {
    if (sellsOnePack(channel_)) return &lists_[0].at(0);
    if (list < 0 || list > 1) return nullptr;
    const auto found = lists_[list].find(position);
    return found == lists_[list].end() ? nullptr : &found->second;
}

IapLayer::IapLayer(int parentType, engine::Object* target, Callback callback)
    : ModalLayer({.priority = kTouchPriority}),
      parentType_(parentType),
      target_(target),
      callback_(std::move(callback)) {}

bool IapLayer::init() {
    const Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("iap_bg.jpg"))) back->setPosition(centre);
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_1.png", "close_2.png", [this] { cancelMenuItemCallback(); })) {
        close->setPosition(centre + kCloseAt);
        menu->addChild(close);
    }
    driveByHand(menu);
    engine::Label* const notice = addChild(engine::Label::create(kNotice, 36), 1);
    notice->setColor(kNoticeColor);
    notice->setOutline(2, engine::kBlack);
    notice->setPosition(centre);
    // Stays false from here until onExit sets it back to true.
    isInvite = false;
    return true;
}

void IapLayer::onExit() {
    isInvite = true;
    ModalLayer::onExit();
}

// Serves both the close button and close(). The callback runs only while its target still exists,
// and before the removal, since that may destroy the layer along with callback_.
void IapLayer::cancelMenuItemCallback() {
    if (target_ && callback_) callback_();
    removeFromParent();
}

void IapLayer::creatLayer() {
    const Vec2 centre = VisibleRect::center();
    if (sellsOnePack(channel_id)) {
        IapListView* const hidden = addChild(IapListView::create(), 3);
        hidden->setPosition(centre + kHiddenAt);
        // The column must already be a child here: this call starts the purchase, and buyPack
        // hangs its spinner on the parent. On the column itself the spinner would sit off screen
        // at kHiddenAt.
        hidden->createListViewData(IapListView::kHiddenList);
        schedule(&IapLayer::close, kCloseStep);
        return;
    }
    for (int list = 0; list < 2; ++list) {
        IapListView* const column = addChild(IapListView::create(), 3);
        column->setPosition(centre + kColumnAt[list]);
        column->createListViewData(list);
    }
}

void IapLayer::close() {
    if (++ticks_ <= kCloseTicks && !closeIapLayer) return;
    unschedule(&IapLayer::close);
    cancelMenuItemCallback();
}

// Defined here, where ChannelInterface is a complete type; the header only declares it, and a
// unique_ptr cannot destroy an incomplete type.
IapListView::IapListView() = default;
IapListView::~IapListView() = default;

void IapListView::onEnter() {
    Node::onEnter();
    claimTouches(kColumnPriority, true);
}

void IapListView::onExit() {
    releaseTouches();
    Node::onExit();
}

int IapListView::cellCount() const {
    switch (channel_id) {
        case 1:
        case 3:
        case 13:
        case 14:
        case 22:
        case 23:
        case 24: return 3;
        default: return 6;
    }
}

void IapListView::createListViewData(int list) {
    list_ = list;
    // Cleared before a purchase can start, as a true left by an earlier one would make close()
    // shut the layer at its first tick.
    closeIapLayer = false;
    // Made before the hidden list's purchase below, because buyPack uses channel_ without a test.
    channel_ = std::make_unique<ChannelInterface>();
    if (list == kHiddenList) {
        // The one pack that these channels sell is bought at once.
        buyPack(0);
        return;
    }
    table_ = addChild(
        engine::TableView::create(kColumnSize, {.cellSize = kCellSize,
                                                .count = [this] { return cellCount(); },
                                                .fill = [this](engine::Node& cell, int index) { fill(cell, index); },
                                                .tapped = [this](engine::Node&, int index) { buyPack(index); }}));
    table_->setTouchPriority(std::nullopt);
}

void IapListView::fill(engine::Node& cell, int index) {
    const IapGoods* const pack = packs().get(list_, index);
    engine::Sprite* const back = cell.addChild(engine::Sprite::create("iap_list_bg.png"));
    if (!back || !pack) return;
    back->setPosition({kCellSize.width / 2, kCellSize.height / 2});
    // Three cells mean that both columns hold diamonds, so list 0 gets the coin picture only on a
    // channel with six. On channel 1, list 0 shows iap_money2.png.
    const bool diamondsOnly = cellCount() == 3;
    if (engine::Sprite* const money = cell.addChild(
            engine::Sprite::create(list_ == 0 && !diamondsOnly ? "iap_money1.png" : "iap_money2.png"), 1)) {
        money->setPosition({kCellSize.width / 2, 120});
    }
    if (engine::DigitLabel* const amount =
            back->addChild(engine::DigitLabel::create(formatText("%d", pack->goodsAmount), "num8.png", {26, 32}), 1)) {
        amount->setPosition({8, 66});
    }
    // Channels 3, 13 and 14 share one price list in dong, where goods 7 reads ₫20000.
    const bool dong = channel_id == 3 || sellsOnePack(channel_id);
    engine::Label* const price =
        cell.addChild(engine::Label::create(formatText(dong ? "₫%d" : "￥%d", pack->moneyAmount), 44), 1);
    price->setColor({255, 0, 0});
    price->setPosition({kCellSize.width / 2, 30});
}

void IapListView::buyPack(int index) {
    startMusic(Sound::kClick);
    const int position = sellsOnePack(channel_id) ? 0 : index;
    engine::Node* const holder = parent() ? parent() : this;
    spinner_ = holder->addChild(Progress::create(), 100);
    ticks_ = 1;
    // Reset before channelBuy and not after: an old result must not be taken for this payment's,
    // and one that arrives during the call must not be wiped out.
    channel_buy_status = -1;
    schedule(&IapListView::buy, kBuyStep);
    channel_->channelBuy(packs().get(list_ == kHiddenList ? 0 : list_, position));
}

// Can run twice for one purchase, from the server's reply and from buy_back_time; the second call
// finds a null pointer and does nothing.
void IapListView::removeSpinner() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = nullptr;
}

void IapListView::toast(const std::string& key) {
    DialogUtils::showPopArticle(parent() ? parent() : this, langText(key));
}

// Polls until the payment has an outcome. A status fetched under -1 is acted on at the next tick,
// since the switch has already chosen its case. The value -1 and unknown ones go on to the time
// limit, which counts as a failure; as ticks_ starts at 1, it strikes on the 3000th call.
void IapListView::buy() {
    ++ticks_;
    switch (channel_buy_status) {
        case -1:
            // Where there is no payment service the status never comes, and the poll gives up in time.
            if (const std::optional<int> status = getChargeResult()) channel_buy_status = *status;
            break;
        case 0:
            unschedule(&IapListView::buy);
            removeSpinner();
            toast("ERROR_AIP");
            closeIapLayer = true;
            return;
        // The spinner stays and closeIapLayer is left false, because getNewMoney still has to
        // fetch the balances through this object.
        case 1:
            unschedule(&IapListView::buy);
            getNewMoney();
            toast("IAP_SUCCEED");
            return;
        case 2:
            unschedule(&IapListView::buy);
            removeSpinner();
            closeIapLayer = true;
            return;
        default: break;
    }
    if (ticks_ > kBuyTicks) {
        unschedule(&IapListView::buy);
        removeSpinner();
        toast("ERROR_AIP");
        closeIapLayer = true;
    }
}

void IapListView::getNewMoney() {
    // Started afresh, because from now on it counts the 2 s steps of buy_back_time.
    ticks_ = 1;
    credited_ = -1;
    arrived_ = false;
    schedule(&IapListView::buy_back_time, kCreditStep);
    request_.send(HttpServer::Hall, "/hall/getRecentMoney.do", {{"m1", user->getMoney1()}, {"m2", user->getMoney2()}},
                  [this](const HttpPostJsonObject& reply) {
                      arrived_ = true;
                      if (reply.ok()) {
                          const Json::Value& data = reply.get_data();
                          // Only an "a" of 1 counts as credited, and any other value as not
                          // credited. A failed reply skips this and leaves credited_ at -1.
                          credited_ = json::getInt(data, "a") == 1 ? 1 : 0;
                          // Booked before the window may close on `closeIapLayer`.
                          if (credited_ == 1) {
                              user->setMoney1(json::getInt(data, "money1"));
                              user->setMoney2(json::getInt(data, "money2"));
                              user->setFirstGift(json::getInt(data, "first"));
                              user->setVipExp(json::getInt(data, "vExp"));
                              user->setVipLevel(json::getInt(data, "vLevel"));
                              saveUserInfo(data);
                          }
                      }
                      removeSpinner();
                      closeIapLayer = true;
                  },
                  {.timeout = 0});
}

// Picks up the outcome that the reply left in credited_. Without one it gives up on the 300th
// call, after about 600 s, with the same message as for a purchase that was not credited.
void IapListView::buy_back_time() {
    ++ticks_;
    if (credited_ == 1) {
        unschedule(&IapListView::buy_back_time);
        removeSpinner();
    } else if (credited_ == 0) {
        unschedule(&IapListView::buy_back_time);
        ticks_ = 1;
        removeSpinner();
        toast("ERROR_IAP_RECIVISE");
    } else if (ticks_ > kCreditTicks) {
        unschedule(&IapListView::buy_back_time);
        removeSpinner();
        toast("ERROR_IAP_RECIVISE");
    }
}

// Goes on searching behind the inserted text, so a replacement that holds the searched text is not
// replaced again: in "aba", "a" to "aa" gives "aabaa". An empty search text is turned away because
// it would match at each position and the loop would not end.
std::string IapListView::replace_all_distinct(std::string text, const std::string& old,
                                              const std::string& replacement) {
    if (old.empty()) return text;
    for (std::size_t at = text.find(old); at != std::string::npos; at = text.find(old, at + replacement.size())) {
        text.replace(at, old.size(), replacement);
    }
    return text;
}

// The hidden list has no table, so it does not take the touch. A shown table has no touch priority
// of its own and depends on these three methods.
bool IapListView::onTouchBegan(const engine::Touch& touch) {
    return table_ && table_->onTouchBegan(touch);
}

void IapListView::onTouchMoved(const engine::Touch& touch) {
    if (table_) table_->onTouchMoved(touch);
}

void IapListView::onTouchEnded(const engine::Touch& touch) {
    if (table_) table_->onTouchEnded(touch);
}
