#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

/// The channel of a chat line.
enum ChatTypes : int {
    kNoChat = -1,
    kWorldChat = 0,
    kHallChat = 1,
    kRoomChat = 2,
    kWhisperChat = 3,
    kSpeakerChat = 4,
    kSystemChat = 5,
};

/// The tabs of the chat window.
enum ShowChatChannel : int {
    kWorldChannel = 0,
    /// The lobby's lines in the lobby, the room's in a room.
    kCurrentChannel = 1,
    kWhisperChannel = 2,
};

/// Where the chat window lives.
enum ChatCurrentType : int {
    kChatInHall = 1,
    kChatInRoom = 2,
};

/// One chat line. Filing it into the lists replaces its text by the line as shown.
struct ChatInfoEntity {
    ChatInfoEntity();
    /// Mind the order: type, bagId, uid, vip.
    ChatInfoEntity(ChatTypes type, int bagId, int uid, int vip, std::string nickname, int fid, std::string fidName,
                   std::string text);

    ChatTypes type;
    int vip;
    int uid;
    std::string nickname;
    int fid;
    std::string fidName;
    std::string text;
    /// The bag slot of the loudspeaker that pays for the line.
    int bagId;
    engine::Color colour;
};

/// One chat item on its way through a notification or a callback.
class ChatSomeInfoEntity : public engine::Object {
public:
    static ChatSomeInfoEntity* create() { return engine::make<ChatSomeInfoEntity>(); }

    int uid = -1;
    std::string name = "0";
    std::string text;
};

extern const std::string startChatSymbol;
extern const std::string endChatSymbol;
/// The full-width colon.
extern const std::string chatSymbol;
extern const std::string startFaceSymbol;
extern const std::string endFaceSymbol;
extern const std::string startVipChatSymbol;
extern const std::string endVipChatSymbol;

inline constexpr int kChatFaceCount = 20;
/// What each list keeps of its newest lines.
inline constexpr std::size_t kChatListLength = 15;

/// Face code, such as "{#f7}", to its picture.
extern std::map<std::string, std::string> chatFaceMap;
extern std::map<ChatTypes, engine::Color> chatTypeColor;
extern std::map<ChatTypes, std::string> chatTypeContent;

/// Every filed line: the world tab and the lobby's strip.
extern std::list<ChatInfoEntity> chatWorldList;
/// Lobby and system lines.
extern std::list<ChatInfoEntity> chatHallList;
/// Room and system lines.
extern std::list<ChatInfoEntity> chatRoomList;
/// Whispers and system lines.
extern std::list<ChatInfoEntity> chatWhisperList;
/// The lines of the battle under way.
extern std::list<ChatInfoEntity> battleChatList;

// Raised for each line received, taken by the scene's refresh.
extern bool hasNewWorldChat;
extern bool hasNewHallChat;
extern bool hasNewRoomChat;
extern bool hasNewWhisperChat;

/// Needs the language texts.
void initChatResMap();
/// Forgets every line and flag, as a new login must: they belong to the previous player.
void clearChatLists();

/// The face code of a face from 1 to 20.
std::string chatFaceCode(int face);
engine::Color chatColorOf(ChatTypes type);
/// The label of a channel, between the brackets.
const std::string& chatLabelOf(ChatTypes type);

std::string getShowChatContext(const ChatInfoEntity& line);
/// A whisper that the player sent.
std::string getWhisperToOthernContext(const ChatInfoEntity& line);
/// What the input box starts with for a whisper.
std::string getWhisperToOtherStartWord(const std::string& name);
/// Removes that prefix, or as much of its start as the player left, by whole characters.
std::string cutWhisperStartWord(const std::string& text, const std::string& name);
/// A battle line.
std::string getChatContext(const std::string& name, const std::string& text);

/// Formats a line and files it; `received` is false only for a whisper that the player sent.
void addChat(ChatInfoEntity line, bool received);
/// Files a system line into the list that the window shows.
void addSystemChat(ChatInfoEntity line, int chatType, int channel);

/// The pieces of a line that each fit the width, in reading order. Lines with a face are never cut.
std::vector<std::string> getCutUpText(engine::Node* node, const std::string& text, float width, const std::string& font,
                                      float fontSize);
/// A label of the text before its face code, with that face after it.
engine::Label* getShowLabel(const std::string& text, const std::string& font, float fontSize, float ignored,
                            engine::Size dimensions, float faceScale);
