#pragma once

#include <list>

#include "chat/ChatInfo.h"
#include "engine/Node.h"

/// The lobby's chat strip: the last three rows of world chat, at the lower left.
class ChatMinLayer : public engine::Layer {
public:
    static ChatMinLayer* create() { return engine::make<ChatMinLayer>(); }

    void refreshWorldContext();
    const std::list<ChatInfoEntity>& rows() const { return rows_; }

    bool onTouchBegan(const engine::Touch&) override { return false; }

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    std::list<ChatInfoEntity> rows_;
    float width_ = 0;
    std::size_t maxRows_ = 3;
};
