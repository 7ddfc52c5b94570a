#pragma once

#include <functional>

#include "engine/Node.h"

/// A dim veil that opens the database a moment after the first scene is built, then calls its owner back.
class InitBDLayer : public engine::ColorLayer {
public:
    static InitBDLayer* create() { return engine::make<InitBDLayer>(); }
    InitBDLayer();

    void startInitDB(std::function<void()> callback);

private:
    void dbRun();

    std::function<void()> callback_;
};
