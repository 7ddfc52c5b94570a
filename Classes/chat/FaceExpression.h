#pragma once

#include <functional>
#include <string>

#include "chat/ChatPicker.h"

/// The chat window's grid of the 20 faces. Picking one hands its face code on.
class FaceExpression : public ChatPicker {
public:
    using SelectCallback = std::function<void(FaceExpression* picker, const std::string& code)>;

    static FaceExpression* create(SelectCallback select, CloseCallback close);
    FaceExpression() : ChatPicker(false) {}

    void selectFaceExpressionCallBack(engine::MenuItem& button);

protected:
    bool init() override;

private:
    void createLayer();
    void initWithTarget(SelectCallback select, CloseCallback close);

    std::string faceFormat_;
    SelectCallback select_;
};
