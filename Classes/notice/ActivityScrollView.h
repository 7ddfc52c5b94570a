#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/ModalLayer.h"
#include "data/ClientRows.h"
#include "socket/PendingRequest.h"

namespace engine {
class Menu;
class MenuItem;
class ScrollView;
class TableView;
}  // namespace engine

/// The activities shown, by row from 0, in ascending id. It outlives the pages.
inline std::map<int, DBActivity> ActivityMap;

/// The rules of the pages, apart from their drawing.
namespace ActivityPages {

/// The text lines that a description needs: 57 units a line, an ASCII character counting 1 and any other 3, each
/// paragraph apart; never under 7, with two to spare.
int contentLines(const std::string& contents);
/// The points that an activity takes on its page.
float pageHeight(const DBActivity& activity, int lines);
/// The description as the page shows it, indented by eighteen spaces.
std::string indented(const std::string& contents);
/// Indented by eighteen spaces, or as many more as cover `clearing` points.
std::string indented(const std::string& contents, float clearing);

}  // namespace ActivityPages

/// The activity tab of the notice window: the area's published activities, cached for the day, and their rewards.
class ActivityScrollView : public ModalLayer {
public:
    /// The outcome of the request in flight.
    enum class State { kWaiting = -1, kFailed = 0, kClaimed = 1, kListStored = 3 };

    static ActivityScrollView* create(engine::Node* owner) { return engine::make<ActivityScrollView>(owner); }
    explicit ActivityScrollView(engine::Node* owner);

    /// Whether the cached list is from before today's 03:00 turn.
    bool isNeedUp() const;
    void initData();
    void getActivityList();
    void saveActivity(const Json::Value& data);
    void createLayer();
    void getActivityGiftBack(engine::MenuItem* sender);
    void checkActivityListRet();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    engine::ScrollView* view() const { return view_; }
    /// The claim button of an activity, or null.
    engine::MenuItem* claimButton(int activityId) const;

protected:
    bool init() override;

private:
    void startPolling();
    void stopPolling();
    void showToast(const std::string& text);

    engine::Weak<engine::Node> owner_;
    engine::ScrollView* view_ = nullptr;
    engine::Menu* menu_ = nullptr;
    bool viewHoldsTouch_ = false;
    bool menuHoldsTouch_ = false;
    std::map<int, engine::MenuItem*> buttons_;
    int stamp_ = 0;
    engine::Weak<engine::Node> spinner_;
    int polls_ = 0;
    State state_ = State::kWaiting;
    int errorCode_ = 0;
    /// A list reply waiting to be stored.
    std::optional<Json::Value> list_;
    PendingRequest request_;
};

/// The simple list of activity names that the notice window can build from a lobby reply; nothing opens it.
class ActivityList : public ModalLayer {
public:
    static ActivityList* create() { return engine::make<ActivityList>(); }
    ActivityList();

protected:
    bool init() override;

private:
    engine::TableView* table_ = nullptr;
};
