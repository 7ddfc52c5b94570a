/*
 * Plays the same short conversation through a chat scene in English, Chinese and Vietnamese and
 * takes five screenshots of each. The language is set and the chat lists are emptied before the
 * edition's scene is created; its lines then arrive as received messages, pass through the scene's
 * dispatch and show up in the strip and the window. The scene is removed at the end of each round,
 * so the next edition starts with a new one.
 */
#include "chat/ChatChannelSelect.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/FaceExpression.h"
#include "common/VisibleRect.h"
#include "protocol/Json.h"
#include "socket/JsonObject.h"
#include "tests/chat/ChatTest.h"

namespace {

struct Edition {
    int language;
    // The first line is also whispered and the fourth is also shouted, so an edition needs at
    // least four.
    std::vector<std::string> lines;
};

/// The chat screens in each edition, saved where the screenshots go, to be looked at.
class ChatShots : public ChatTest {
protected:
    void fill(ChatTestScene& scene, const Edition& edition) {
        int uid = 20;
        int type = 0;
        for (const std::string& text : edition.lines) {
            // A braced list is evaluated from left to right, so the name and "v" see the raised
            // uid: the first line gets 21, "Rook" and 0.
            Json::Value data = json::object(
                {{"uid", ++uid}, {"t", type}, {"n", uid % 2 ? "Rook" : "Lan"}, {"s", text}, {"v", uid % 3}});
            scene.dispatch({message::kHallChat, JsonObject(json::object({{"msg", 1}, {"data", data}}))});
            type = (type + 1) % 2;
        }
        scene.dispatch(
            {message::kWhisper,
             JsonObject(json::object(
                 {{"msg", 1},
                  {"data",
                   json::object({{"uid", 30}, {"t", 3}, {"n", "Bao"}, {"s", edition.lines.front()}, {"v", 0}})}}))});
        run(0.5);
    }
};

TEST_F(ChatShots, WindowPickersStripBannerAndBubbleInEachEdition) {
    const Edition editions[] = {
        {Language::kEnglish,
         {"Anyone up for a team battle?", "Me! Give me a minute.", "{#f2}",
          "Nice shot last round, that crater was huge!", "gg"}},
        {Language::kChinese, {"有人组队吗？", "我来！等我一分钟。", "{#f2}", "上一局那一炮太漂亮了，坑好大！", "好"}},
        {Language::kVietnamese,
         {"Có ai đánh đội không?", "Mình! Chờ một phút.", "{#f2}", "Phát bắn vừa rồi đẹp quá, hố to thật!", "gg"}},
    };
    for (const Edition& edition : editions) {
        useLanguage(edition.language);
        initChatResMap();
        clearChatLists();
        const std::string code = Language::code(edition.language);
        ChatTestScene* scene = offlineScene();
        fill(*scene, edition);
        // Taken before openChat(), which hides the strip.
        shoot("chat_strip_" + code);

        scene->openChat();
        ChatLayer* window = scene->chatLayer();
        window->changeChatChannel(kWorldChannel);
        frame();
        shoot("chat_window_" + code);
        tap(VisibleRect::center() + engine::Vec2(-327, -199));
        shoot("chat_type_picker_" + code);
        window->closeChatChannelSelect();
        tap(VisibleRect::center() + engine::Vec2(412, -204));
        shoot("chat_face_picker_" + code);
        window->closeFaceLayer();
        scene->closeChat();

        scene->showSystemAnnouncement(SysShowAnnoEnity::create(langText("SYS_ANNO_WELCOME")));
        ChatSomeInfoEntity* shout = ChatSomeInfoEntity::create();
        shout->text = getShowChatContext(ChatInfoEntity(kSpeakerChat, 3, 21, 2, "Rook", -1, "", edition.lines[3]));
        scene->showChatSpeaker(shout);
        // Four seconds bring the text well into the banner, while the bubble, which lasts ten, is
        // still up.
        run(4);
        shoot("chat_banner_" + code);
        EXPECT_TRUE(scene->isBannerRunning());
        scene->removeFromParent();
        frame();
        EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
    }
}

}  // namespace
