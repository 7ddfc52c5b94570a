/*
 * Builds the options page with its two switches and keeps three things in step for each: the
 * global flag, the tick on the page and the stored value. init() draws the rows and shows the
 * ticks from the current flags; from then on checkSetting() does the work for a tapped box, told
 * apart by its tag.
 */
#include "hall/SysSetting.h"

#include <tuple>

#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "engine/Label.h"

namespace {

constexpr engine::Vec2 kCloseOffset{376, 244};
constexpr engine::Vec2 kMusicLabel{-30, 122};
constexpr engine::Vec2 kSoundLabel{-30, -50};
constexpr float kBoxRight = 150;
constexpr float kLabelSize = 40;
constexpr engine::Color kLabelColor{253, 255, 76};

}  // namespace

// The button is placed but belongs to no menu yet; the caller adds it. Without its pictures the
// result is null.
engine::MenuItem* settingsCloseButton(engine::MenuCallback callback) {
    engine::MenuItem* const close = engine::MenuItem::create("set_close.png", "set_close_2.png", std::move(callback));
    if (close) close->setPosition(VisibleRect::center() + kCloseOffset);
    return close;
}

SysSetting::SysSetting() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool SysSetting::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) back->setPosition(centre);
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    menu_->addChild(settingsCloseButton([this] { close(); }));
    for (const auto& [key, offset, tag] :
         {std::tuple{"SET_MUSIC", kMusicLabel, kMusicTag}, std::tuple{"SET_SOUND", kSoundLabel, kSoundTag}}) {
        engine::Label* const label = addChild(engine::Label::create(langText(key), kLabelSize));
        label->setColor(kLabelColor);
        label->setOutline(2, engine::kBlack);
        label->setPosition(centre + offset);
        // The callback runs long after this pass of the loop, so it carries its own copy of the
        // tag.
        const int box = tag;
        engine::MenuItem* const check = menu_->addChild(
            engine::MenuItem::create("set_checkbox.png", "set_checkbox.png", [this, box] { checkSetting(box); }), 0,
            tag);
        // Without its box a row keeps its label, and its tick pointer stays null; the later uses
        // of the ticks test for that.
        if (!check) continue;
        check->setPosition({centre.x + kBoxRight, centre.y + offset.y});
        engine::Sprite* const tick = check->addChild(engine::Sprite::create("set_checked.png"), 1);
        if (tick) tick->setPosition({check->width() / 2, check->height() / 2});
        (tag == kMusicTag ? musicTick_ : soundTick_) = tick;
    }
    if (musicTick_) musicTick_->setVisible(musicIsOpen);
    if (soundTick_) soundTick_->setVisible(soundIsOpen);
    driveByHand(menu_);
    return true;
}

// Turns one setting over. With the music on, a tap on its box clears the flag, ends the music,
// hides the tick and saves 0; the next tap starts the lobby music and saves 1. Other tags change
// nothing.
void SysSetting::checkSetting(int tag) {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    if (tag == kMusicTag) {
        if (musicIsOpen) {
            musicIsOpen = false;
            endBackGroundMusic();
        } else {
            musicIsOpen = true;
            startBackGroudMusic(Music::kLobby);
        }
        if (musicTick_) musicTick_->setVisible(musicIsOpen);
        database->saveBackgroundMusic(musicIsOpen ? 1 : 0);
    } else if (tag == kSoundTag) {
        soundIsOpen = !soundIsOpen;
        if (soundTick_) soundTick_->setVisible(soundIsOpen);
        database->saveSound(soundIsOpen ? 1 : 0);
    }
}

// Nothing is saved here, as checkSetting() has already stored each change.
void SysSetting::close() {
    removeFromParent();
}
