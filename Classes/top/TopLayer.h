#pragma once

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

class RoleInfo;
class TopListLayer;

namespace engine {
class Label;
class Menu;
}  // namespace engine

/// The rankings window: four lists, the player's own place and value, and the selected player's figure and power.
class TopLayer : public ModalLayer {
public:
    static TopLayer* create() { return engine::make<TopLayer>(); }
    TopLayer();
    ~TopLayer() override;

    /// The tab handler, by the tab's tag 101-104.
    void showItem(engine::Node* sender);
    void showRole(int position, int uid);
    void showRole(const RoleInfo& card);
    void getRoleInfo(int uid);
    void closeWin();
    void showRoleTips();

protected:
    bool init() override;

private:
    void goRoleTips(const HttpPostJsonObject& reply);
    void replaceLabel(engine::Label*& label, const std::string& text, float size, engine::Vec2 at);

    engine::Menu* menu_ = nullptr;
    engine::Label* header_ = nullptr;
    engine::Label* ownCaption_ = nullptr;
    engine::Label* ownPosition_ = nullptr;
    engine::Label* ownValue_ = nullptr;
    engine::Label* nickname_ = nullptr;
    engine::Label* power_ = nullptr;
    engine::Node* panel_ = nullptr;
    TopListLayer* list_ = nullptr;
    /// The uid of the selected card, kept as an id: the cache owns the card.
    int selectedUid_ = 0;
    int selectedPosition_ = 1;
    PendingRequest cardRequest_;
};
