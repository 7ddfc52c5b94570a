/*
 * Declares two ready-made widgets, a captioned button and a centred picture, which callers get
 * from static factories that build them complete.
 */
#pragma once

#include <string>

#include "engine/Menu.h"

/// An image button with a centred caption.
class MyMenuItemImage : public engine::MenuItem {
public:
    // For a button without a disabled picture: an empty name is passed on in its place.
    static MyMenuItemImage* initMyMenuItemImage(const std::string& text, const std::string& normalImage,
                                                const std::string& selectedImage, float fontSize,
                                                engine::MenuCallback callback, engine::Color color);
    // The callback is moved into the item. The caption's text, colour and place are set here once.
    static MyMenuItemImage* initMyMenuItemImage(const std::string& text, const std::string& normalImage,
                                                const std::string& selectedImage, const std::string& disabledImage,
                                                float fontSize, engine::MenuCallback callback, engine::Color color);
};

/// A picture with an overlay, at the window's centre offset by (dx, dy).
class GridA : public engine::Layer {
public:
    // `overlay` may be null, which shows the picture alone.
    static GridA* create(const std::string& picture, int count, float dx, float dy, engine::Node* overlay) {
        return engine::make<GridA>(picture, count, dx, dy, overlay);
    }
    GridA(const std::string& picture, int count, float dx, float dy, engine::Node* overlay);

    void BindAction() {}
};
