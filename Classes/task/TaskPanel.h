#pragma once

#include <vector>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

struct UserMission;
namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
class TableView;
}  // namespace engine

/// The player's tasks, done ones first, and the details and rewards of the chosen one.
class ListViewTestLayer : public ModalLayer {
public:
    static constexpr int kTag = 41;

    static ListViewTestLayer* create() { return engine::make<ListViewTestLayer>(); }
    ListViewTestLayer();

    /// Done tasks first (highest id first), then open ones; claimed and unlisted ones are left out.
    static std::vector<int> displayList();
    void showMissionInfo(int index);
    void reloadView();
    int getMissionId() const { return missionId_; }
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);
    void clearDetails();

    std::vector<int> shown_;
    int selected_ = 0;
    int missionId_ = 0;
    engine::TableView* table_ = nullptr;
    engine::Label* goal_ = nullptr;
    engine::Label* description_ = nullptr;
    engine::Label* gold_ = nullptr;
    engine::Label* exp_ = nullptr;
};

/// The tasks window, with its task tab and its achievement tab.
class TaskPanel : public ModalLayer {
public:
    static TaskPanel* create() { return engine::make<TaskPanel>(); }
    TaskPanel();

    void closeLayer();
    void getRewards();
    /// Shows the claim button exactly when the shown task is done.
    void showClaim(bool shown);
    ListViewTestLayer* missionList() const { return list_; }
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    /// The background, the tabs, the title and the close button.
    void createView();
    engine::Node* createMissionLayer(engine::Size size);
    engine::Node* createAchievementLayer(engine::Size size);
    /// Keeps the reply, then handles it.
    void getRewards_back(const HttpPostJsonObject& reply, int missionId);
    void getRewardsOver();
    void showTab(bool missions);

    engine::Node* missionLayer_ = nullptr;
    engine::Node* achievementLayer_ = nullptr;
    engine::Sprite* missionTab_ = nullptr;
    engine::Sprite* achievementTab_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::MenuItem* claim_ = nullptr;
    ListViewTestLayer* list_ = nullptr;
    HttpPostJsonObject claimed_;
    int claiming_ = 0;
    PendingRequest request_;
};
