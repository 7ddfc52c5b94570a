/*
 * Loads the texts of one language and answers which font, picture and text measures suit a
 * language. The support tables have to be filled first, because choosing a language looks up its
 * code and font there and then reads the XML file named after that code. The chosen code stays in
 * languageStr, which the picture searches read at the moment of the call. The text measures depend
 * on the type passed in instead.
 */
#include "common/MutiLangUtil.h"

#include <tinyxml.h>

#include "data/Lookup.h"
#include "data/XmlText.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "socket/Channel.h"

namespace {

constexpr char kLanguageFile[] = "language-%s.xml";
constexpr std::string_view kLoadingTipMark = "BATTLE_LOADING_TIPS_";
constexpr char kDefaultFont[] = "Arial";
constexpr char kChineseFont[] = "Thonburi";
constexpr char kEnglishButtonFont[] = "Arial";
constexpr float kChineseButtonScale = 1.25f;
constexpr float kSizePerOutline = 15;
constexpr float kFixedOutline = 4;
constexpr float kEnglishTextLift = 3;

// An entry that lacks a name or a value is skipped. Of entries with the same name the first wins,
// because try_emplace leaves an existing key alone.
void addText(const TiXmlElement& element) {
    const char* name = element.Attribute("name");
    const char* value = element.Attribute("value");
    if (!name || !value) return;
    if (std::string_view(name).find(kLoadingTipMark) != std::string_view::npos) loadingTipList.emplace_back(name);
    langValueMap.try_emplace(name, value);
}

}  // namespace

int langType = Language::kEnglish;
std::string languageStr;
std::map<int, std::string> langTypeIndexMap;
std::map<int, std::string> fontTypeMap;

int MutiLangUtil::initSupportLanguageMap() {
    langType = channelUser.languageOf(channel_id);
    langTypeIndexMap.clear();
    for (const int type : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        langTypeIndexMap[type] = Language::code(type);
    }
    // Vietnamese has no entry here, so initDefaultLanguage falls back to the default font for it.
    fontTypeMap = {{Language::kEnglish, kDefaultFont}, {Language::kChinese, kChineseFont}};
    setFont(kDefaultFont);
    return 1;
}

int MutiLangUtil::initDefaultLanguage(int type) {
    languageStr = valueOrEmpty(langTypeIndexMap, type);
    if (languageStr.empty()) {
        langType = Language::kEnglish;
        languageStr = Language::code(Language::kChinese);
    }
    const std::string* font = lookUp(fontTypeMap, type);
    setFont(font ? *font : kDefaultFont);
    return initLanguageXml(formatText(kLanguageFile, languageStr));
}

int MutiLangUtil::initLanguageXml(const std::string& path) {
    // Both are emptied before the read, so a file that cannot be read leaves no texts at all
    // rather than those of the previous language.
    langValueMap.clear();
    loadingTipList.clear();
    const auto bytes = engine::files::read(path);
    if (!bytes) return 0;

    TiXmlDocument document;
    parseXmlText(document, *bytes);
    // The handle passes null along, so without a "language" root the loop does not run and the
    // result is still 1.
    const TiXmlElement* text = TiXmlHandle(&document).FirstChildElement("language").FirstChildElement().ToElement();
    for (; text; text = text->NextSiblingElement()) addText(*text);
    return 1;
}

std::string MutiLangUtil::getFullPathByLanguageType(const std::string& name) {
    // With languageStr "zh", the name "loading" is tried as loading-zh.png, loading-zh.jpg,
    // loading-en.png, loading-en.jpg, loading.png and loading.jpg, and the first that exists is
    // taken.
    for (const std::string& stem : {name + "-" + languageStr, name + "-" + Language::code(Language::kEnglish), name}) {
        for (const char* ending : {".png", ".jpg"}) {
            if (engine::files::exists(stem + ending)) return stem + ending;
        }
    }
    return {};
}

engine::Sprite* MutiLangUtil::getSpriteByLanguageType(const std::string& name) {
    const std::string picture = getFullPathByLanguageType(name);
    if (picture.empty()) {
        engine::reportMissing(name);
        return nullptr;
    }
    return engine::Sprite::create(picture);
}

engine::MenuItem* MutiLangUtil::getButtonByLanguageType(const std::string& base, engine::MenuCallback callback) {
    const std::string normal = getFullPathByLanguageType(base + "_1");
    const std::string pressed = getFullPathByLanguageType(base + "_2");
    if (normal.empty() || pressed.empty()) return nullptr;
    return engine::MenuItem::create(normal, pressed, getFullPathByLanguageType(base + "_3"), std::move(callback));
}

std::string MutiLangUtil::getButtonFontNameByLanguageType(int type, const std::string& font) {
    return type == Language::kEnglish ? kEnglishButtonFont : font;
}

float MutiLangUtil::getButtonFontSizeByLanguageType(int type, float size) {
    return type == Language::kChinese ? size * kChineseButtonScale : size;
}

// Size 30 gives an outline of 30 / 15 = 2 in English and Chinese; other types get 4 at any size.
float MutiLangUtil::getPstrokeSizeByLanguageType(int type, float size) {
    return type == Language::kEnglish || type == Language::kChinese ? size / kSizePerOutline : kFixedOutline;
}

float MutiLangUtil::getDisyByLanguageType(int type, float y) {
    return type == Language::kEnglish ? y + kEnglishTextLift : y;
}
