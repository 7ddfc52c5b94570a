#pragma once

#include <map>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

/// What a quick-match win can bring, one frame and icon each in rows of four. A tap on an item shows its tip.
class Rewards : public engine::Layer {
public:
    static constexpr engine::Size kSize{800, 620};

    /// The set of table item_reward for the player's sex and the current kind.
    static Rewards* create();
    static Rewards* create(std::vector<int> tids) { return engine::make<Rewards>(std::move(tids)); }
    explicit Rewards(std::vector<int> tids);

    /// Boys and girls see prizes of their own, per kind.
    static int rewardSet(int sex, int battleType);
    /// Where item `index` stands in the cell.
    static engine::Vec2 itemPosition(int index);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;

private:
    /// False where a clipping view above hides the point.
    bool inView(engine::Vec2 world) const;

    std::vector<int> tids_;
    /// For the hit tests; an item listed twice answers only at its last place.
    std::map<int, engine::Weak<engine::Sprite>> items_;
};

/// The quick-match room's reward preview: a one-cell table that scrolls through `Rewards`.
class RewardList : public ModalLayer {
public:
    static constexpr int kTag = 1109;
    static constexpr engine::Size kViewSize{800, 340};

    static RewardList* create() { return engine::make<RewardList>(); }
    RewardList();

    engine::TableView* table() const { return table_; }

protected:
    bool init() override;

private:
    engine::TableView* table_ = nullptr;
};
