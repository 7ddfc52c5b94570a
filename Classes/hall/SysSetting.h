#pragma once

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

/// The close button of the settings panel and of its options page, at their top-right corner.
engine::MenuItem* settingsCloseButton(engine::MenuCallback callback);

/// Music and sound effects on and off, kept in the settings table.
class SysSetting : public ModalLayer {
public:
    static constexpr int kMusicTag = 11;
    static constexpr int kSoundTag = 21;

    static SysSetting* create() { return engine::make<SysSetting>(); }
    SysSetting();

    void checkSetting(int tag);
    void close();

protected:
    bool init() override;

private:
    engine::Menu* menu_ = nullptr;
    engine::Sprite* musicTick_ = nullptr;
    engine::Sprite* soundTick_ = nullptr;
};
