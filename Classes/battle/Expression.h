#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class Menu;
}

/// The battle's emote picker: twelve emotes in four columns and three rows. Choosing one hands its name ("f1" to
/// "f12") to the callback and closes the picker; a touch anywhere else only closes it.
class Expression : public engine::Layer {
public:
    using Chosen = std::function<void(Expression& picker, const std::string& name)>;

    static Expression* create(Chosen chosen) {
        Expression* picker = engine::make<Expression>();
        if (picker) picker->initWithTarget(std::move(chosen));
        return picker;
    }
    bool init() override;
    void initWithTarget(Chosen chosen) { chosen_ = std::move(chosen); }
    void close();

    engine::Menu* menu() const { return menu_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void createLayer();

    bool menuHasTouch_ = false;
    engine::Menu* menu_ = nullptr;
    Chosen chosen_;
};
