#pragma once

#include <map>
#include <string>

#include "common/LangText.h"
#include "data/ChannelUserEntity.h"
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
};
