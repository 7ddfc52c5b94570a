/*
 * Declares a layer that holds its table and the rows behind it, and routes touches from itself to
 * the table. The table's callbacks read the row list, so the list and the table have to be brought
 * up to date together, as reloadChatData does.
 */
#pragma once

#include <list>
#include <string>

#include "chat/ChatInfo.h"
#include "engine/ScrollView.h"

/// The chat window's table of one chat list: a row for each piece that fits its width, the newest at the bottom.
class ChatScrollView : public engine::Layer {
public:
    static ChatScrollView* create(engine::Node* measuringNode, const std::list<ChatInfoEntity>& list, engine::Size size,
                                  engine::Vec2 position, const std::string& fontName, float fontSize, int rowsPerView);
    ChatScrollView(engine::Node* measuringNode, std::string fontName, float fontSize, int rowsPerView);

    void reloadChatData(const std::list<ChatInfoEntity>& list);
    // Adds the pieces of one line without reloading the table.
    void addTextToChatTextList(const ChatInfoEntity& line);

    /// Newest first.
    const std::list<ChatInfoEntity>& rows() const { return rows_; }
    engine::TableView* tableView() const { return tableView_; }
    engine::Size tableSize() const { return tableSize_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initScrollView(const std::list<ChatInfoEntity>& list, engine::Size size, engine::Vec2 position);
    void fillCell(engine::Node& cell, int index) const;
    void cellTouched(engine::Node& cell);
    void showBottom();

    // Where the latest touch began, in local coordinates; the popup opens there.
    engine::Vec2 touchPoint_;
    // Handed to the text cutting; held weakly, so the view does not keep it alive.
    engine::Weak<engine::Node> measuringNode_;
    std::string fontName_;
    float fontSize_;
    int rowsPerView_;
    // True only while reloadChatData runs.
    bool reloading_ = false;
    engine::Ref<engine::TableView> tableView_;
    std::list<ChatInfoEntity> rows_;
    engine::Size tableSize_;
};
