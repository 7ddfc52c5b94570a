/*
 * Declares a modal dialog that sells one item in a chosen count and reports back through two
 * callbacks. create builds it ready for use; from then on touches change the choice, buySpeaker
 * sends the request, and settle or close takes the dialog down.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "socket/PendingRequest.h"

struct Item;
struct DBShopItem;

// Shared by the whole program, so one purchase at a time can rely on them.
extern int payPrice1;
extern int payPrice2;

/// The purchase of loudspeakers, opened by a loudspeaker line without one. It holds the line, and hands it back to
/// the chat window once the purchase has gone through.
class ChatBuySpeaker : public ModalLayer {
public:
    using SuccessCallback = std::function<void(engine::Object* item)>;
    using FailureCallback = std::function<void()>;

    // The failure callback is called by close() alone, not when the server refuses.
    static ChatBuySpeaker* create(SuccessCallback success, FailureCallback failure, std::string heldMessage);
    ChatBuySpeaker();

    void selectedByNum(int option);
    void resetBuyLabel();
    void buySpeaker();
    void buy_back(const HttpPostJsonObject& reply);
    void close();

    int chosenCount() const { return chosenCount_; }
    const std::vector<int>& optionCounts() const { return optionCounts_; }
    const std::vector<engine::Rect>& optionAreas() const { return optionAreas_; }
    engine::Label* goldTotal() const { return goldTotal_; }
    engine::Label* paidTotal() const { return paidTotal_; }
    bool waiting() const { return request_.pending(); }

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    void createLayer(SuccessCallback success, FailureCallback failure, std::string heldMessage);
    void buildOptions(bool days, engine::Node& dialog);
    void settle(const HttpPostJsonObject& reply);
    void showBusy(bool busy);

    engine::Ref<engine::Menu> menu_;
    SuccessCallback success_;
    FailureCallback failure_;
    int itemId_ = 0;
    int typeId_ = 0;
    std::string heldMessage_;
    // Plain pointers into the world data, not owned here. Either may be null, and the code tests
    // for that before reading.
    const Item* item_ = nullptr;
    const DBShopItem* shopItem_ = nullptr;
    // These three lists run in parallel, and an entry of optionMarks_ may be null.
    std::vector<engine::Rect> optionAreas_;
    std::vector<engine::Ref<engine::MenuItem>> optionMarks_;
    std::vector<int> optionCounts_;
    // Prices for a count of one; at most one of them is not zero.
    int goldPrice_ = 0;
    int paidPrice_ = 0;
    engine::Ref<engine::Label> goldTotal_;
    engine::Ref<engine::Label> paidTotal_;
    int chosenCount_ = 0;
    PendingRequest request_;
};
