#pragma once

#include <functional>
#include <map>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/TableRows.h"
#include "pve/PvePointLayer.h"

/// The list of one block's stages of a rank, up to the first stage not reached yet.
class PveLevelList : public engine::Layer {
public:
    using Callback = std::function<void(const DBFuBen&)>;

    static PveLevelList* create(int block, int rank, Callback callback) {
        return engine::make<PveLevelList>(block, rank, std::move(callback));
    }
    PveLevelList(int block, int rank, Callback callback);

    void setList(int rank);
    /// The rows shown: the stages reached and the first one not reached.
    static int rowCount(const std::map<int, const DBFuBen*>& stages, const std::map<int, int>& reached);
    engine::TableView* table() const { return table_; }

protected:
    bool init() override;

private:
    void select(int row);

    int block_;
    int rank_;
    std::map<int, const DBFuBen*> stages_;
    engine::TableView* table_ = nullptr;
    int selected_ = 0;
    Callback callback_;
};

/// An older campaign screen that nothing opens: one block as three rank tabs, its stages, the chosen stage's story
/// and rewards, and the start.
class PveListLayer : public ModalLayer {
public:
    static constexpr int kCloseTag = 100;
    static constexpr int kFirstRankTag = 201;
    static constexpr int kStartTag = 301;
    static constexpr int kStoryTag = 500;
    static constexpr int kFrames = 8;

    static PveListLayer* create(int block) { return engine::make<PveListLayer>(block); }
    explicit PveListLayer(int block);

    void initWithTarget(int block);
    void showContent(int tag);
    void setContent(const DBFuBen& stage);
    /// Whether the group before (block, rank) has a boss stage that the player reached.
    static bool beforeBossPass(int block, int rank);

protected:
    bool init() override;

private:
    void selectRank(int rank);

    int block_;
    int rank_ = 1;
    const DBFuBen* stage_ = nullptr;
    engine::Menu* menu_ = nullptr;
    PveLevelList* list_ = nullptr;
    std::vector<engine::Sprite*> frames_;
    engine::Node* icons_ = nullptr;
    CampaignStart start_{*this};
};
