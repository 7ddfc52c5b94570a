// The chat markup: lines as the chat server sends them (channel, VIP level, names, text with face codes), filed into
// the lists, cut to the width of the chat window and the lobby's strip, and drawn there with their faces.

#include <cstdlib>

#include "chat/ChatInfo.h"
#include "chat/ChatMinLayer.h"
#include "chat/ChatScrollView.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "data/StringUtils.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/Language.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kFontSize = 20;
/// As the chat lists cut lines.
constexpr std::size_t kMostCuts = 20;

std::vector<std::string> seeds() {
    // Channel, VIP level, received, then name, friend's name and text, each ending in a zero byte.
    const auto line = [](char type, char vip, char received, std::string_view name, std::string_view friendName,
                         std::string_view text) {
        return std::string{type, vip, received} + std::string(name) + '\0' + std::string(friendName) + '\0' +
               std::string(text);
    };
    return {
        line(0, 2, 1, "Rook", "", "hello {#f7} there"),
        line(1, 0, 1, "Mira", "", std::string(300, 'W')),
        line(3, 5, 0, "Rook", "Mira", "psst {#f20}{#f1"),
        line(4, 1, 1, "越南", "", "loa loa 你好世界 Xin chào các bạn, hôm nay trời đẹp quá {#f3}"),
        line(5, 0, 1, "", "", "<VIP9>[System] {#f99}"),
        line(2, 0, 1, "Kestrel", "", "\xef\xb7\xbd\xef\xb7\xbd\xef\xb7\xbd wide"),
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    engine::Stage& stage = fuzz::stage();
    langType = Language::kEnglish;
    languageStr = Language::code(langType);
    MutiLangUtil::initLanguageXml("language-" + languageStr + ".xml");
    VisibleRect::reset();
    initChatResMap();
    stage.replaceScene(engine::Scene::create(engine::Layer::create()));
    stage.step(kFrame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const auto type = static_cast<ChatTypes>(input.byte() % 7 - 1);
    const int vip = input.byte() % 12;
    const bool received = input.byte() & 1;
    const std::string nickname(input.field('\0'));
    const std::string friendName(input.field('\0'));
    const std::string text(input.rest());

    const ChatInfoEntity line(type, -1, 21, vip, nickname, 7, friendName, text);
    clearChatLists();
    addChat(line, received);
    (void)cutWhisperStartWord(text, nickname);
    (void)getShowChatContext(line);

    // Cutting keeps every character, in order, unless the line had to be cut too often. Stray bytes that are no
    // character are left out.
    std::string characters;
    for (const std::string& character : StringUtils::getStrCharVector(text)) characters += character;
    for (const float width : {kFontSize, 120.0f, 400.0f}) {
        const std::vector<std::string> pieces = getCutUpText(nullptr, text, width, FONT_A, kFontSize);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        if (text.find(startFaceSymbol) != std::string::npos || pieces.size() == 1) continue;
        const bool whole = joined == characters;
        if (!characters.starts_with(joined) || (!whole && pieces.size() <= kMostCuts)) std::abort();
    }

    engine::Stage& stage = fuzz::stage();
    engine::Node* const root = stage.scene();
    ChatScrollView* const window =
        ChatScrollView::create(root, chatWorldList, {600, 300}, {100, 100}, FONT_A, kFontSize, 6);
    root->addChild(window);
    ChatMinLayer* const strip = ChatMinLayer::create();
    root->addChild(strip);
    root->addChild(getShowLabel(text, FONT_A, kFontSize, 0, {500, 30}, 0.5f));
    stage.step(kFrame);
    root->removeAllChildren();
    stage.step(kFrame);
    return 0;
}
