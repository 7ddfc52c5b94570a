/*
 * Turns chat lines into display text and files them into lists that hold the newest few lines of
 * each channel. initChatResMap must run first, since labels, colours and face pictures come from
 * the maps it fills. addChat formats a line once and copies it into the lists its type belongs to,
 * while addSystemChat picks a single list. For drawing, getCutUpText splits a long line to a given
 * width and getShowLabel builds a label with its face picture.
 */
#include "chat/ChatInfo.h"

#include "common/LangText.h"
#include "data/StringUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"

const std::string startChatSymbol = "[";
const std::string endChatSymbol = "]";
const std::string chatSymbol = "\xEF\xBC\x9A";
const std::string startFaceSymbol = "{#f";
const std::string endFaceSymbol = "}";
const std::string startVipChatSymbol = "<VIP";
const std::string endVipChatSymbol = ">";

std::map<std::string, std::string> chatFaceMap;
std::map<ChatTypes, engine::Color> chatTypeColor;
std::map<ChatTypes, std::string> chatTypeContent;

std::list<ChatInfoEntity> chatWorldList;
std::list<ChatInfoEntity> chatHallList;
std::list<ChatInfoEntity> chatRoomList;
std::list<ChatInfoEntity> chatWhisperList;
std::list<ChatInfoEntity> battleChatList;

bool hasNewWorldChat = false;
bool hasNewHallChat = false;
bool hasNewRoomChat = false;
bool hasNewWhisperChat = false;

namespace {

/// Beyond this many cuts the rest of an overlong line is dropped.
constexpr int kMostCuts = 20;

struct ChannelLook {
    ChatTypes type;
    const char* labelKey;
    engine::Color colour;
};

// Lobby and room share a label key and colour, as a chat window offers just one of the two. The
// keys become text in initChatResMap, so a change of language shows only after that has run again.
constexpr ChannelLook kChannelLooks[] = {
    {kWorldChat, "CHAT_WORLD_SEL", {253, 255, 76}},     {kHallChat, "CHAT_CURRENT_SEL", {190, 64, 229}},
    {kRoomChat, "CHAT_CURRENT_SEL", {190, 64, 229}},    {kWhisperChat, "CHAT_WHISPER_SEL", {255, 67, 76}},
    {kSpeakerChat, "CHAT_SPEAKER_SEL", {121, 241, 98}}, {kSystemChat, "CHAT_SYSTEM_SEL", {121, 241, 98}},
};

void append(std::list<ChatInfoEntity>& list, const ChatInfoEntity& line) {
    // A sixteenth line pushes out the first, so the front is the oldest one kept.
    list.push_back(line);
    while (list.size() > kChatListLength) list.pop_front();
}

std::string bracketed(const std::string& text) {
    return startChatSymbol + text + endChatSymbol;
}

}  // namespace

ChatInfoEntity::ChatInfoEntity() : ChatInfoEntity(kNoChat, -1, -1, 0, "0", -1, "0", "") {}

// The colour is looked up here and kept, so a line built before initChatResMap stays white.
ChatInfoEntity::ChatInfoEntity(ChatTypes type, int bagId, int uid, int vip, std::string nickname, int fid,
                               std::string fidName, std::string text)
    : type(type),
      vip(vip),
      uid(uid),
      nickname(std::move(nickname)),
      fid(fid),
      fidName(std::move(fidName)),
      text(std::move(text)),
      bagId(bagId),
      colour(chatColorOf(type)) {}

void initChatResMap() {
    for (int face = 1; face <= kChatFaceCount; ++face) {
        chatFaceMap[chatFaceCode(face)] = formatText("chat_face_%d.png", face);
    }
    chatTypeColor[kNoChat] = engine::kWhite;
    chatTypeContent[kNoChat] = "NULL";
    for (const ChannelLook& look : kChannelLooks) {
        chatTypeColor[look.type] = look.colour;
        chatTypeContent[look.type] = langText(look.labelKey);
    }
}

void clearChatLists() {
    for (auto* list : {&chatWorldList, &chatHallList, &chatRoomList, &chatWhisperList, &battleChatList}) list->clear();
    hasNewWorldChat = hasNewHallChat = hasNewRoomChat = hasNewWhisperChat = false;
}

std::string chatFaceCode(int face) {
    return startFaceSymbol + std::to_string(face) + endFaceSymbol;
}

engine::Color chatColorOf(ChatTypes type) {
    const auto found = chatTypeColor.find(type);
    return found == chatTypeColor.end() ? engine::kWhite : found->second;
}

// Returns a reference, so an unknown type needs the static empty string to refer to.
const std::string& chatLabelOf(ChatTypes type) {
    static const std::string none;
    const auto found = chatTypeContent.find(type);
    return found == chatTypeContent.end() ? none : found->second;
}

// Expects the raw text, as a second pass would add a second prefix. With the label World, the name
// Ann, VIP level 3 and the text hi, the result starts with [World]<VIP3>[Ann], followed by the say
// text, the colon and hi. Level 0 leaves the VIP part out, and a system line has only its label
// before the text.
std::string getShowChatContext(const ChatInfoEntity& line) {
    std::string shown = bracketed(chatLabelOf(line.type));
    if (line.type == kSystemChat) return shown + line.text;
    if (line.vip > 0) shown += startVipChatSymbol + std::to_string(line.vip) + endVipChatSymbol;
    shown += bracketed(line.nickname);
    shown += langText(line.type == kWhisperChat ? "CHAT_TO_SAY" : "CHAT_SAY");
    return shown + chatSymbol + line.text;
}

std::string getWhisperToOthernContext(const ChatInfoEntity& line) {
    return bracketed(chatLabelOf(kWhisperChat)) + langText("CHAT_SAY_TO") + bracketed(line.fidName) +
           langText("CHAT_SAY") + chatSymbol + line.text;
}

std::string getWhisperToOtherStartWord(const std::string& name) {
    return langText("CHAT_SAY_TO") + bracketed(name) + langText("CHAT_SAY") + chatSymbol;
}

// Tries the whole prefix first, then drops one character from its end until the text starts with
// what is left. If the player deleted only the colon, the second try matches and the message comes
// back without the prefix. Text that matches nothing is returned as it is.
std::string cutWhisperStartWord(const std::string& text, const std::string& name) {
    // Whole characters come off the prefix, or a match could end inside the message's first character.
    std::vector<std::string> prefix = StringUtils::getStrCharVector(getWhisperToOtherStartWord(name));
    while (!prefix.empty()) {
        const std::string start = StringUtils::getStringInVector(prefix, 0, static_cast<int>(prefix.size()));
        if (text.starts_with(start)) return text.substr(start.size());
        prefix.pop_back();
    }
    return text;
}

std::string getChatContext(const std::string& name, const std::string& text) {
    return bracketed(name) + langText("CHAT_SAY") + chatSymbol + text;
}

// Takes the line by value, so the caller's text stays raw. World and speaker lines go to the world
// list alone, a whisper also to the whisper list, and a system line to the whisper, lobby, room
// and world lists.
void addChat(ChatInfoEntity line, bool received) {
    bool formatted = false;
    // Formatting overwrites the raw text, so a system line, which passes through several branches,
    // must be formatted just once or its label would be repeated.
    const auto format = [&] {
        if (formatted) return;
        line.text = getShowChatContext(line);
        formatted = true;
    };
    if (line.type == kWhisperChat || line.type == kSystemChat) {
        line.text = received ? getShowChatContext(line) : getWhisperToOthernContext(line);
        formatted = true;
        append(chatWhisperList, line);
    }
    if (line.type == kHallChat || line.type == kSystemChat) {
        format();
        append(chatHallList, line);
    }
    if (line.type == kRoomChat || line.type == kSystemChat) {
        format();
        append(chatRoomList, line);
    }
    format();
    append(chatWorldList, line);
}

void addSystemChat(ChatInfoEntity line, int chatType, int channel) {
    line.text = getShowChatContext(line);
    std::list<ChatInfoEntity>* target = &chatWorldList;
    if (channel == kWhisperChannel) {
        target = &chatWhisperList;
    } else if (channel == kCurrentChannel && chatType == kHallChat) {
        target = &chatHallList;
    } else if (channel == kCurrentChannel && chatType == kRoomChat) {
        target = &chatRoomList;
    }
    append(*target, line);
}

std::vector<std::string> getCutUpText(engine::Node* /*node*/, const std::string& text, float width,
                                      const std::string& /*font*/, float fontSize) {
    // One typeface serves every language, so measuring needs no label.
    if (width < fontSize) return {};
    if (text.find(startFaceSymbol) != std::string::npos) return {text};
    if (text.empty()) return {};
    if (engine::textWidth(text, fontSize) < width) return {text};

    const std::vector<std::string> characters = StringUtils::getStrCharVector(text);
    const int count = static_cast<int>(characters.size());
    const auto piece = [&](int from, int to) { return StringUtils::getStringInVector(characters, from, to); };
    std::vector<std::string> pieces;
    int start = 0;
    int cuts = 0;
    // Grows a piece by one character at a time. After a cut i stays in place, so the same
    // character is measured again as the start of the next piece. If three characters fit, abcdefg
    // gives abc, def and g: d makes the first piece too wide, and g, being the last, is split off
    // at once.
    for (int i = 0; i < count;) {
        const bool tooWide = engine::textWidth(piece(start, i + 1), fontSize) > width;
        if (i == count - 1) {
            if (tooWide) {
                pieces.push_back(piece(start, i));
                pieces.push_back(piece(i, count));
            } else {
                pieces.push_back(piece(start, count));
            }
            break;
        }
        if (tooWide) {
            pieces.push_back(piece(start, i));
            if (++cuts > kMostCuts) break;
            start = i;
        } else {
            ++i;
        }
    }
    return pieces;
}

engine::Label* getShowLabel(const std::string& text, const std::string& /*font*/, float fontSize, float /*ignored*/,
                            engine::Size dimensions, float faceScale) {
    std::string shown = text;
    engine::Sprite* face = nullptr;
    const auto faceStart = text.find(startFaceSymbol);
    const auto faceEnd = faceStart == std::string::npos ? faceStart : text.find(endFaceSymbol, faceStart);
    if (faceEnd != std::string::npos) {
        // For Hi{#f7} the start is 2 and the end 6, so five characters, both braces included, form
        // the key.
        const auto picture = chatFaceMap.find(text.substr(faceStart, faceEnd - faceStart + 1));
        if (picture != chatFaceMap.end() && (face = engine::Sprite::create(picture->second))) face->setScale(faceScale);
        // The code leaves the text even when no picture is found for it.
        shown = text.substr(0, faceStart);
    }
    // Measured before the text is moved into the label.
    const float shownWidth = engine::textWidth(shown, fontSize);
    engine::Label* label =
        engine::Label::create(std::move(shown), fontSize, dimensions, engine::HAlign::Left, engine::VAlign::Center);
    if (face) {
        // With a scale of 0.5, a face width of 40 and text 100 wide, x is 10 + 100 = 110.
        face->setPosition({faceScale * face->width() * 0.5f + shownWidth, dimensions.height * 0.5f});
        label->addChild(face);
    }
    return label;
}
