/*
 * Assembles a captioned image button and a picture with an overlay, each from child nodes placed
 * once when it is built. The shorter button factory hands over to the longer one with an empty
 * disabled picture.
 */
#include "common/SmallWidgets.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

MyMenuItemImage* MyMenuItemImage::initMyMenuItemImage(const std::string& text, const std::string& normalImage,
                                                      const std::string& selectedImage, float fontSize,
                                                      engine::MenuCallback callback, engine::Color color) {
    return initMyMenuItemImage(text, normalImage, selectedImage, {}, fontSize, std::move(callback), color);
}

MyMenuItemImage* MyMenuItemImage::initMyMenuItemImage(const std::string& text, const std::string& normalImage,
                                                      const std::string& selectedImage,
                                                      const std::string& disabledImage, float fontSize,
                                                      engine::MenuCallback callback, engine::Color color) {
    MyMenuItemImage* const item = engine::make<MyMenuItemImage>();
    // The pictures go in before the caption, which is centred on the size the item has at that
    // moment.
    item->setPictures(normalImage, selectedImage, disabledImage);
    item->setCallback(std::move(callback));
    engine::Label* const label = engine::Label::create(text, fontSize);
    label->setColor(color);
    label->setPosition(item->size().center());
    item->addChild(label);
    return item;
}

GridA::GridA(const std::string& picture, int /*count*/, float dx, float dy, engine::Node* overlay) {
    engine::Sprite* const sprite = addChild(engine::Sprite::create(picture));
    // Without its picture the layer stays empty and the overlay is not attached.
    if (!sprite) return;
    sprite->setPosition(engine::stage().size().center() + engine::Vec2(dx, dy));
    if (overlay) {
        // The overlay becomes the picture's child, so its position is in the picture's own
        // coordinates and it moves along with it.
        overlay->setPosition(sprite->size().center());
        sprite->addChild(overlay);
    }
}
