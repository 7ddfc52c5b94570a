#pragma once

#include <functional>
#include <string>

#include "engine/Menu.h"

/// The chat window's grid of the 20 faces. Picking one hands its face code on.
class FaceExpression : public engine::Layer {
public:
    using SelectCallback = std::function<void(FaceExpression* picker, const std::string& code)>;
    using CloseCallback = std::function<void()>;

    static FaceExpression* create(SelectCallback select, CloseCallback close);

    void selectFaceExpressionCallBack(engine::MenuItem& button);
    void close();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void createLayer();
    void initWithTarget(SelectCallback select, CloseCallback close);

    bool menuTookTouch_ = false;
    engine::Ref<engine::Menu> menu_;
    std::string faceFormat_;
    SelectCallback select_;
    CloseCallback close_;
};
