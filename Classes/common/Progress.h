#pragma once

#include <string>

#include "common/ModalLayer.h"
#include "engine/Sprite.h"

/// True while any busy overlay exists.
bool isProgress();

/// The busy overlay: a dark veil over the whole screen that takes every touch and blinks "loading" in the corner.
class Progress : public ModalLayer {
public:
    static Progress* create() { return engine::make<Progress>(); }
    Progress();
    ~Progress() override;

    void createBgLayer();

protected:
    bool init() override;
    void draw(engine::Canvas& canvas, const engine::Transform& toWorld) override;
};

/// A darker veil that takes every touch and goes by itself after 30 s.
class WaitLayer : public ModalLayer {
public:
    static WaitLayer* create() { return engine::make<WaitLayer>(); }
    WaitLayer();

    void closeWin();

protected:
    bool init() override;
    void draw(engine::Canvas& canvas, const engine::Transform& toWorld) override;
};

/// A note on the prompt picture.
class GamePrompt : public engine::Sprite {
public:
    static GamePrompt* create() { return engine::make<GamePrompt>(); }

    void initNoteValue(const std::string& text);

protected:
    bool init() override;
};
