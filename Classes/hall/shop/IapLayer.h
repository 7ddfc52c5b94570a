#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "socket/PendingRequest.h"

class ChannelInterface;

/// One purchase pack of a distribution channel.
struct IapGoods {
    int goodsId = 0;
    std::string goodsName;
    /// In the channel's real-money unit.
    int moneyAmount = 0;
    /// 0 gives diamonds, 1 coins.
    int goodsType = 0;
    int goodsAmount = 0;
    /// A discount badge's picture, or empty.
    std::string discountPic;

    int getGoodsId() const { return goodsId; }
    const std::string& getGoodsName() const { return goodsName; }
    int getMoneyAmount() const { return moneyAmount; }
    int getGoodsType() const { return goodsType; }
    int getGoodsAmount() const { return goodsAmount; }
    const std::string& getDiscountPic() const { return discountPic; }
};

/// The two lists of packs that a channel sells.
class IapGoodsMap {
public:
    explicit IapGoodsMap(int channel);
    /// Channels 13 and 14 sell their first pack whatever is asked.
    const IapGoods* get(int list, int position) const;
    std::size_t size(int list) const { return lists_.at(list).size(); }

private:
    int channel_;
    std::array<std::map<int, IapGoods>, 2> lists_;
};

/// Built once, for the channel of the running game.
extern IapGoodsMap* iapGoodsMap;
/// -1 pending, 0 failed, 1 paid, 2 cancelled.
extern int channel_buy_status;
/// Set when a purchase has ended; the pack screen then closes.
extern bool closeIapLayer;

/// Who opened a top-up notice; it is only kept.
enum IapParentType : int { kIapFromLobby = 1, kIapFromFirstRecharge = 4 };

/// The status of the channel's payment in progress, when the platform can tell.
std::optional<int> getChargeResult();

/// The top-up notice that every currency button opens: money cannot be bought here.
class IapLayer : public ModalLayer {
public:
    static constexpr int kTouchPriority = -131;
    using Callback = std::function<void()>;

    static IapLayer* create(int parentType, engine::Object* target, Callback callback) {
        return engine::make<IapLayer>(parentType, target, std::move(callback));
    }
    IapLayer(int parentType, engine::Object* target, Callback callback);

    void cancelMenuItemCallback();
    /// The purchase-pack columns; no screen asks for them.
    void creatLayer();
    int parentType() const { return parentType_; }

protected:
    bool init() override;
    void onExit() override;

private:
    void close();

    int parentType_;
    engine::Weak<engine::Object> target_;
    Callback callback_;
    int ticks_ = 0;
};

/// One column of purchase packs, sold through the channel's payment.
class IapListView : public engine::Node {
public:
    static constexpr int kHiddenList = 999;
    static constexpr engine::Size kCellSize{240, 200};

    static IapListView* create() { return engine::make<IapListView>(); }
    IapListView();
    ~IapListView() override;

    void createListViewData(int list);
    int cellCount() const;
    void buyPack(int index);
    static std::string replace_all_distinct(std::string text, const std::string& old, const std::string& replacement);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void fill(engine::Node& cell, int index);
    void buy();
    void getNewMoney();
    void buy_back_time();
    void removeSpinner();
    void toast(const std::string& key);

    int list_ = 0;
    engine::TableView* table_ = nullptr;
    int ticks_ = 0;
    engine::Weak<engine::Node> spinner_;
    std::unique_ptr<ChannelInterface> channel_;
    /// -1 waiting, 0 not credited, 1 credited.
    int credited_ = -1;
    bool arrived_ = false;
    PendingRequest request_;
};
