/*
 * Follows chat lines from the record of a message to what the player sees. addChat turns a record
 * into display text and files it into the lists of the tabs concerned, each of which keeps the
 * newest fifteen. Separate helpers take the whisper prefix off typed text, cut long lines to a
 * width and build a label with a face picture. The tests compare exact texts, so a changed label,
 * bracket or colon shows up here.
 */
#include "chat/ChatInfo.h"
#include "common/LangText.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/chat/ChatTest.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class ChatLines : public ChatTest {};

std::vector<std::string> textsOf(const std::list<ChatInfoEntity>& list) {
    std::vector<std::string> texts;
    for (const ChatInfoEntity& line : list) texts.push_back(line.text);
    return texts;
}

// Every line comes from Rook, uid 21, and names Mira, uid 7, as the other side, so the text shows
// which of the two names a format uses.
ChatInfoEntity lineOf(ChatTypes type, std::string text, int vip = 0) {
    return ChatInfoEntity(type, -1, 21, vip, "Rook", 7, "Mira", std::move(text));
}

TEST_F(ChatLines, RecordsStartAsTheirConstructorsSay) {
    const ChatInfoEntity none;
    EXPECT_EQ(none.type, kNoChat);
    EXPECT_EQ(none.uid, -1);
    EXPECT_EQ(none.nickname, "0");
    EXPECT_EQ(none.bagId, -1);
    EXPECT_EQ(none.colour, engine::kWhite);
    // Type, bagId, uid, vip: the order that is easy to get wrong.
    const ChatInfoEntity line(kSpeakerChat, 12, 21, 3, "Rook", -1, "", "hi");
    EXPECT_EQ(line.bagId, 12);
    EXPECT_EQ(line.uid, 21);
    EXPECT_EQ(line.vip, 3);
    // The colour is not passed in: the constructor picks it by the chat type.
    EXPECT_EQ(line.colour, (engine::Color{121, 241, 98}));
}

TEST_F(ChatLines, EachKindIsFiledIntoItsListsAndEachListKeepsFifteen) {
    addChat(lineOf(kWorldChat, "w"), true);
    addChat(lineOf(kSpeakerChat, "l"), true);
    addChat(lineOf(kHallChat, "h"), true);
    addChat(lineOf(kRoomChat, "r"), true);
    addChat(lineOf(kWhisperChat, "p"), true);
    addChat(ChatInfoEntity(kSystemChat, -1, -1, 0, "", -1, "", "s"), true);
    // The world list takes all six lines. The hall, room and whisper lists each take their own
    // kind plus the system line, hence two.
    EXPECT_THAT(chatWorldList, SizeIs(6));
    EXPECT_THAT(chatHallList, SizeIs(2));
    EXPECT_THAT(chatRoomList, SizeIs(2));
    EXPECT_THAT(chatWhisperList, SizeIs(2));
    EXPECT_EQ(chatHallList.back().text, "[System]s");

    for (int line = 0; line < 20; ++line) addChat(lineOf(kHallChat, std::to_string(line)), true);
    ASSERT_THAT(chatHallList, SizeIs(15));
    EXPECT_THAT(chatWorldList, SizeIs(15));
    EXPECT_EQ(chatHallList.front().text, "[Local][Rook] says：5");
    EXPECT_EQ(chatHallList.back().text, "[Local][Rook] says：19");
}

TEST_F(ChatLines, DisplayLinesCarryLabelVipNameAndColon) {
    EXPECT_EQ(getShowChatContext(lineOf(kWorldChat, "hello", 2)), "[World]<VIP2>[Rook] says：hello");
    EXPECT_EQ(getShowChatContext(lineOf(kWorldChat, "hello", 0)), "[World][Rook] says：hello");
    EXPECT_EQ(getShowChatContext(lineOf(kWhisperChat, "psst", 5)), "[Whisper]<VIP5>[Rook] whispers：psst");
    EXPECT_EQ(getWhisperToOthernContext(lineOf(kWhisperChat, "psst")), "[Whisper]@[Mira] says：psst");
    EXPECT_EQ(getChatContext("Rook", "gg"), "[Rook] says：gg");

    // false files the whisper as the player's own, so it shows Mira, who receives it, and not
    // Rook.
    addChat(lineOf(kWhisperChat, "mine"), false);
    EXPECT_THAT(textsOf(chatWhisperList), ElementsAre("[Whisper]@[Mira] says：mine"));
    EXPECT_THAT(textsOf(chatWorldList), ElementsAre("[Whisper]@[Mira] says：mine"));
}

TEST_F(ChatLines, SystemLinesGoToTheListOfTheShownTab) {
    // With the current channel the second argument picks the list; a whisper or world channel
    // overrides it. The whisper type under the current channel ends up in the world list, which is
    // why that one holds two lines.
    const ChatInfoEntity system(kSystemChat, -1, -1, 0, "", -1, "", "slow down");
    addSystemChat(system, kHallChat, kWhisperChannel);
    addSystemChat(system, kHallChat, kCurrentChannel);
    addSystemChat(system, kRoomChat, kCurrentChannel);
    addSystemChat(system, kWhisperChat, kCurrentChannel);
    addSystemChat(system, kHallChat, kWorldChannel);
    EXPECT_THAT(chatWhisperList, SizeIs(1));
    EXPECT_THAT(chatHallList, SizeIs(1));
    EXPECT_THAT(chatRoomList, SizeIs(1));
    EXPECT_THAT(textsOf(chatWorldList), ElementsAre("[System]slow down", "[System]slow down"));
}

TEST_F(ChatLines, WhisperPrefixComesOffByWholeCharacters) {
    const std::string prefix = getWhisperToOtherStartWord("Rook");
    ASSERT_EQ(prefix, "@[Rook] says：");
    struct Case {
        std::string typed;
        std::string sent;
    };
    // What comes off is the longest start that the typed text shares with the prefix: "@[Rohello"
    // shares "@[Ro" and leaves "hello". The full-width colon and exclamation mark begin with the
    // same two UTF-8 bytes, so a comparison by bytes would cut into the message's first character.
    const Case cases[] = {
        {prefix + "hello", "hello"},
        // The player erased the end of the prefix.
        {"@[Rook] sayhello", "hello"},
        {"@[Rohello", "hello"},
        // The colon erased and a message that starts with a full-width character: it must stay whole.
        {"@[Rook] says！hi", "！hi"},
        {"@[Rook] says：！hi", "！hi"},
        {"hello", "hello"},
        {prefix, ""},
    };
    for (const Case& one : cases) EXPECT_EQ(cutWhisperStartWord(one.typed, "Rook"), one.sent) << one.typed;
}

TEST_F(ChatLines, LongLinesAreCutToTheWidthAndFacesNever) {
    engine::Node* host = engine::Node::create();
    // A width of 10 is too small to cut to, and like an empty text it gives no pieces.
    EXPECT_THAT(getCutUpText(host, "hello", 10, FONT_A, 16), IsEmpty());
    EXPECT_THAT(getCutUpText(host, "", 200, FONT_A, 16), IsEmpty());
    const std::string withFace = std::string(200, 'x') + chatFaceCode(3);
    EXPECT_THAT(getCutUpText(host, withFace, 100, FONT_A, 16), ElementsAre(withFace));
    EXPECT_THAT(getCutUpText(host, "short", 400, FONT_A, 16), ElementsAre("short"));

    const std::string mixed = "The quick brown fox 跳过了懒狗 và con mèo nhỏ xinh";
    const float width = 120;
    const std::vector<std::string> pieces = getCutUpText(host, mixed, width, FONT_A, 16);
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(engine::textWidth(piece, 16), width) << piece;
        joined += piece;
    }
    // Joined together, the pieces must give the text back byte for byte, so no cut may drop a
    // space or split a multi-byte character.
    EXPECT_EQ(joined, mixed);

    // A character wider than the width yields empty pieces until the cut limit: 21 pieces.
    const std::string wide = "⸻⸻⸻";
    // Makes sure that the test font really draws this character wider than the limit, as the case
    // below depends on it.
    ASSERT_GT(engine::textWidth("⸻", 30), 30);
    const std::vector<std::string> stuck = getCutUpText(host, wide, 30, FONT_A, 30);
    EXPECT_THAT(stuck, SizeIs(21));
    EXPECT_THAT(stuck, Each(IsEmpty()));
}

TEST_F(ChatLines, LabelsShowTheTextBeforeTheFaceAndTheFaceAfterIt) {
    struct Case {
        std::string text;
        std::string shown;
        std::string face;
    };
    // Text after a face is not shown, so "xyz" disappears. A code for an unknown face is dropped
    // as well and adds no picture.
    const Case cases[] = {
        {"abc" + chatFaceCode(3), "abc", "chat_face_3.png"},
        {chatFaceCode(3) + "xyz", "", "chat_face_3.png"},
        {"abc{#f99}", "abc", ""},
        {"plain", "plain", ""},
    };
    for (const Case& one : cases) {
        engine::Label* label = getShowLabel(one.text, FONT_A, 24, 0, {400, 31}, 0.7f);
        EXPECT_EQ(label->text(), one.shown);
        const auto* face =
            label->children().empty() ? nullptr : dynamic_cast<engine::Sprite*>(label->children()[0].get());
        EXPECT_EQ(face ? face->shownPicture() : "", one.face) << one.text;
        if (face) {
            // The face follows the text: its x is the text's width plus half of the face at scale
            // 0.7, and its y of 15.5 is half the label height of 31.
            EXPECT_FLOAT_EQ(face->position().x, 0.7f * face->width() * 0.5f + engine::textWidth(one.shown, 24));
            EXPECT_FLOAT_EQ(face->position().y, 15.5f);
        }
    }
}

TEST_F(ChatLines, EveryFaceHasItsPicture) {
    for (int face = 1; face <= kChatFaceCount; ++face) {
        // at throws for a face without an entry, so a gap in the map fails the test too.
        EXPECT_NE(engine::Sprite::create(chatFaceMap.at(chatFaceCode(face))), nullptr) << face;
    }
    EXPECT_THAT(engine::missingResources(), IsEmpty());
}

}  // namespace
