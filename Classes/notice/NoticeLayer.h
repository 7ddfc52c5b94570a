#pragma once

#include <map>
#include <string>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

class TextFieldWrapper;
namespace engine {
class Menu;
class ScrollView;
}  // namespace engine

/// One help page: a title and its body texts by number.
struct NoticeItem {
    std::string title;
    std::map<int, std::string> bodies;
};

/// The nine help pages, one under the other, in a view that opens at the top.
class NoticeScrollView : public ModalLayer {
public:
    static constexpr int kPages = 9;

    static NoticeScrollView* create() { return engine::make<NoticeScrollView>(); }
    NoticeScrollView();

    /// The content's height: more for the channels whose texts run longer.
    static float contentHeight(int channel);
    /// A body's height: 60 points for every 60 bytes.
    static float bodyHeight(const std::string& body);
    engine::ScrollView* view() const { return view_; }

protected:
    bool init() override;

private:
    std::map<int, NoticeItem> pages_;
    engine::ScrollView* view_ = nullptr;
};

/// Redeems a gift code.
class NoticeGiftLayer : public ModalLayer {
public:
    static constexpr int kLongestCode = 12;

    static NoticeGiftLayer* create() { return engine::make<NoticeGiftLayer>(); }
    NoticeGiftLayer();

    void itemOkBack();
    void sendNoticeGift();
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

private:
    void getNoticeGift(const HttpPostJsonObject& reply);

    TextFieldWrapper* field_ = nullptr;
    PendingRequest request_;
};

/// The notice window: activities, help pages and gift codes.
class NoticeLayer : public ModalLayer {
public:
    static constexpr int kHelpTag = 1;
    static constexpr int kActivityTag = 2;
    static constexpr int kGiftTag = 3;

    static NoticeLayer* create(engine::Node* owner) { return engine::make<NoticeLayer>(owner); }
    explicit NoticeLayer(engine::Node* owner);

    void helpBack();
    void activityBack();
    void giftBack();
    void closeBack();
    /// Asks the lobby for the activities and lists their names; nothing calls it.
    void getActivityList();

protected:
    bool init() override;

private:
    void selectTab(int tag);
    void activityListOver(const HttpPostJsonObject& reply);

    engine::Weak<engine::Node> owner_;
    engine::Menu* menu_ = nullptr;
    PendingRequest listRequest_;
};
