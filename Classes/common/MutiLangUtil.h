#pragma once

#include <array>
#include <map>
#include <string>

#include "common/LangText.h"
#include "data/ChannelUserEntity.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

/// The current language, one of `Language`.
extern int langType;
/// The code of the loaded language file: "en", "zh" or "vi".
extern std::string languageStr;
// Code and font by language type.
extern std::map<int, std::string> langTypeIndexMap;
extern std::map<int, std::string> fontTypeMap;

/// Everything that depends on the language: texts, fonts and pictures with words on them.
class MutiLangUtil {
public:
    MutiLangUtil() = delete;

    /// Takes `langType` from the channel and fills the tables of codes and fonts. Always 1.
    static int initSupportLanguageMap();
    /// Chooses the font and loads the texts of a language type; 0 when its file cannot be read.
    static int initDefaultLanguage(int type);
    static int initLanguageXml(const std::string& path);
    static void setFont(const std::string& name) { FONT_A = name; }

    /// The picture for a name without ending: in the current language, else in English, else plain, else empty.
    static std::string getFullPathByLanguageType(const std::string& name);
    /// A sprite of that picture; null when there is none.
    static engine::Sprite* getSpriteByLanguageType(const std::string& name);
    /// A button of the pictures base_1, base_2 and, when it exists, base_3; null without the first two.
    static engine::MenuItem* getButtonByLanguageType(const std::string& base, engine::MenuCallback callback);

    static std::string getButtonFontNameByLanguageType(int type, const std::string& font);
    static float getButtonFontSizeByLanguageType(int type, float size);
    /// The width of the outline around text of that size.
    static float getPstrokeSizeByLanguageType(int type, float size);
    /// The vertical offset of a button's text.
    static float getDisyByLanguageType(int type, float y);

    // Buttons with an outlined, language-tuned text on each look. These double the size, lift the text on the normal
    // look by a tenth of that and sink it as much on the pressed one. An empty picture name leaves that look out.
    using Color = engine::Color;
    using Size = engine::Size;
    using HAlign = engine::HAlign;
    using VAlign = engine::VAlign;
    using Callback = engine::MenuCallback;
    using Texts = std::array<std::string, 4>;
    using Offsets = std::array<float, 4>;

    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size,
                                              Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
                                              Color outlineColor, const std::string& normalPic,
                                              const std::string& pressedPic, const std::string& disabledPic,
                                              Callback callback, float dx = 0, float dy = 0, float dy2 = 0);
    /// Text at the top of its box.
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size,
                                              Size dimensions, HAlign hAlign, Color color, Color outlineColor,
                                              const std::string& normalPic, const std::string& pressedPic,
                                              const std::string& disabledPic, Callback callback, float dx = 0,
                                              float dy = 0);
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size,
                                              Size dimensions, HAlign hAlign, Color color, Color outlineColor,
                                              const std::string& normalPic, const std::string& pressedPic,
                                              Callback callback, float dx = 0, float dy = 0);
    /// The text as large as it is, centred.
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color color,
                                              Color outlineColor, const std::string& normalPic,
                                              const std::string& pressedPic, const std::string& disabledPic,
                                              Callback callback, float dx = 0, float dy = 0);
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color color,
                                              Color outlineColor, const std::string& normalPic,
                                              const std::string& pressedPic, Callback callback, float dx = 0,
                                              float dy = 0);

    // Buttons that take the size as it is and place each look's text at its own height.
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color c1,
                                              Color c2, Color c3, Color o1, Color o2, Color o3,
                                              const std::string& normalPic, const std::string& pressedPic,
                                              const std::string& disabledPic, Callback callback, float dx, float y1,
                                              float y2, float y3);
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color color,
                                              Color outlineColor, const std::string& normalPic,
                                              const std::string& pressedPic, const std::string& disabledPic,
                                              Callback callback, float dx, float y1, float y2, float y3);
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color color,
                                              Color outlineColor, const std::string& normalPic,
                                              const std::string& pressedPic, Callback callback, float dx, float y1,
                                              float y2);
    /// Without outline.
    static engine::MenuItem* getControlButton(const std::string& text, const std::string& font, float size, Color color,
                                              const std::string& normalPic, const std::string& pressedPic,
                                              Callback callback, float dx, float y1, float y2);

    /// The text with an icon on its right.
    static engine::MenuItem* getControlButtonWithImage(const std::string& text, const std::string& font, float size,
                                                       Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
                                                       Color outlineColor, const std::string& normalPic,
                                                       const std::string& pressedPic, const std::string& disabledPic,
                                                       Callback callback, float dx, float dy,
                                                       const std::string& iconPic);

    /// Four lines without outline. Tunes `dys` in place. Keys: 0 the item, 1 to 3 its looks, 4 to 7 the normal
    /// labels, 8 to 11 the pressed ones, 12 to 15 the disabled ones; null where there is no disabled look.
    static std::map<int, engine::Node*> getControlButtonEx(const Texts& texts, const std::string& font, float size,
                                                           Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
                                                           Color outlineColor, const std::string& normalPic,
                                                           const std::string& pressedPic,
                                                           const std::string& disabledPic, Callback callback,
                                                           Offsets& dys, const Offsets& dxs, float dy2 = 0);
    static std::map<int, engine::Node*> getControlButtonEx(const Texts& texts, const std::string& font, float size,
                                                           Color color, Color outlineColor,
                                                           const std::string& normalPic, const std::string& pressedPic,
                                                           const std::string& disabledPic, Callback callback,
                                                           Offsets& dys, const Offsets& dxs);

    /// A language text at twice the size, centred, with a black outline; outline and label are added to `parent`.
    /// `color2` is not used.
    static engine::Label* addControlLabel(const std::string& key, const std::string& font, float size, Size dimensions,
                                          Color color, Color color2, engine::Node* parent, engine::Vec2 position);
    /// Without dimensions; a caption wider than a given `maxWidth` is set smaller.
    static engine::Label* addControlLabel(const std::string& key, const std::string& font, float size, Color color,
                                          Color color2, engine::Node* parent, engine::Vec2 position,
                                          float maxWidth = 0);
    /// The same for a literal text and the given alignment.
    static engine::Label* addControlLabel(const std::string& text, const std::string& font, float size, Size dimensions,
                                          Color color, Color color2, engine::Node* parent, engine::Vec2 position,
                                          HAlign hAlign, VAlign vAlign);
    /// A language text with an outline of the given width on a background picture (or on nothing).
    static engine::Sprite* addControlLabelSprite(const std::string& key, const std::string& font, float size,
                                                 Color color, Color color2, engine::Node* parent, engine::Vec2 position,
                                                 float outlineWidth, const std::string& backgroundPic = {},
                                                 float dx = 0, float dy = 0);
};
