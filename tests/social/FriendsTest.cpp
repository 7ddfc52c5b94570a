/*
 * Tests the friends window's parts: the name check, the list, the popup for one player, the dialog
 * for adding by name and the pickers. The parts share the global user's friendMap, which requests
 * change when their reply is handled and from which the lists are filled. A test therefore sets
 * off an action, plays the server's side by hand and runs frames until the map or a node shows the
 * effect. The fixture starts with both player maps empty.
 */
#include <gmock/gmock.h>

#include "chat/ChatInfo.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/TextField.h"
#include "friend/AddFriendLayer.h"
#include "friend/FriendBtLayer.h"
#include "friend/FriendInviteLayer.h"
#include "friend/FriendLayer.h"
#include "protocol/ErrorCodes.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

// Sets just the fields these tests look at; the rest keep their defaults.
UserFriend entry(int fid, const std::string& name, bool online) {
    UserFriend made;
    made.fid = fid;
    made.name = name;
    made.online = online;
    return made;
}

/// The friends window's pieces against a test chat server's HTTP side.
class Friends : public KitTest {
protected:
    Friends() {
        const std::string address = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
        user->friendMap.clear();
        user->fansMap.clear();
    }

    // Serves one request from start to end and returns its text for checking. The action that
    // sends the request has to come first, or there is no connection to accept.
    std::string answer(const std::string& body) {
        loopback::Socket client = server.accept();
        std::string request = client.readUntil();
        client.write(loopback::httpOk(body));
        client.close();
        return request;
    }

    loopback::Listener server;
};

TEST_F(Friends, NamesAreCheckedAsRegistrationChecksThemWithBlanksLast) {
    // Width is what counts, not characters: one wide character counts 2 and is refused like "ab",
    // while two count 4 and pass. Thirteen letters get the same code as too few. A blank has a
    // code of its own, distinct from the one for a character such as the hyphen.
    const std::pair<const char*, int> cases[] = {
        {"Basil", 0},
        {"好友", 0},                           // two wide characters count 4
        {"好", status::kNeedThreeCharacters},  // one counts 2
        {"ab", status::kNeedThreeCharacters},
        {"abcdefghijklm", status::kNeedThreeCharacters},
        {"Ba-sil", status::kCheckNickname},
        {"Bas il", status::kNicknameHasSpaces},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(checkFriendName(name), code) << name;
}

TEST_F(Friends, OnlinePlayersComeFirst) {
    FriendList* const list = FriendList::create();
    root->addChild(list);
    list->setUserList(
        {{3, entry(3, "C", false)}, {5, entry(5, "E", true)}, {7, entry(7, "G", true)}, {9, entry(9, "I", false)}},
        FriendList::kFriends);
    std::vector<int> order;
    for (const UserFriend& shown : list->shown()) order.push_back(shown.fid);
    // Online ids run downwards and offline ids upwards. Walking 3, 5, 7, 9 and putting online
    // players in front and the others at the end gives 3, then 5 3, then 7 5 3, then 7 5 3 9.
    EXPECT_THAT(order, testing::ElementsAre(7, 5, 3, 9));
}

TEST_F(Friends, AFriendTheServerNoLongerListsIsRemovedAllTheSame) {
    user->friendMap[8] = entry(8, "Gone", false);
    FriendList* const list = FriendList::create();
    root->addChild(list);
    list->setUserList(user->friendMap, FriendList::kFriends);
    // The popup gets a callback that reloads the list, which is how the row vanishes as well as
    // the map entry.
    FriendBtLayer* const popup =
        FriendBtLayer::create(FriendBtLayer::kFriend, {}, 8, "Gone", list, [list] { list->reloadList(); });
    list->addChild(popup, 0, FriendList::kPopupTag);
    const engine::Weak<FriendBtLayer> alive(popup);
    popup->sendDelFriend();
    // The reply reports a failure, yet the friend is removed locally: for this code the server has
    // no such friend any more, and keeping the row would leave an entry that can't be deleted.
    EXPECT_THAT(answer(R"({"msg":"0","errorMsg":"-4004"})"), testing::HasSubstr("/chat/delFriend.do?friendId=8"));
    // The popup's end is the sign that the reply has been handled, so the map and the list are
    // checked after it.
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return !alive;
    }));
    EXPECT_TRUE(user->friendMap.empty());
    EXPECT_TRUE(list->shown().empty());
}

TEST_F(Friends, AnAdditionAnsweredAfterTheOverlayWentStillMakesTheFriend) {
    user->setLevel(1);
    AddFriendLayer* const dialog = AddFriendLayer::create();
    root->addChild(dialog);
    // The tap lands on the name field and attaches the keyboard to it; the text is then inserted
    // through the attached field, as typing would do.
    tap(VisibleRect::center() + engine::Vec2{0, -20});
    ASSERT_NE(engine::TextField::attached(), nullptr);
    engine::TextField::attached()->insertText("Basil");
    dialog->sendAddFriend();
    // Accepts the request but holds back the reply, so the dialog is left waiting.
    loopback::Socket slow = server.accept();
    EXPECT_THAT(slow.readUntil(), testing::HasSubstr("/chat/addFriendByName.do?nickName=Basil"));
    // By now the overlay has gone without an answer. The reply written below has to be handled
    // even so, because the server has already made the friend.
    run(31);
    EXPECT_EQ(dialog->childByTag(SharedTag::kBusyOverlay), nullptr);
    slow.write(loopback::httpOk(R"({"msg":"1","data":{"u":44,"n":"Basil"}})"));
    slow.close();
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return user->friendMap.contains(44);
    }));
    EXPECT_EQ(user->friendMap.at(44).name, "Basil");
    // The card request that follows is left unanswered.
    NetworkActivity::stopAll();
}

TEST_F(Friends, ThirtyFriendsAreTheMostAndNothingIsSent) {
    // Ids 100 to 129 make exactly thirty entries, and the newcomer's 200 is not among them, so it
    // would be the thirty-first.
    for (int fid = 100; fid < 130; ++fid) user->friendMap[fid] = entry(fid, "F" + std::to_string(fid), false);
    FriendList* const list = FriendList::create();
    root->addChild(list);
    FriendBtLayer* const popup = FriendBtLayer::create(FriendBtLayer::kFan, {}, 200, "Newcomer", list, nullptr);
    list->addChild(popup);
    const engine::Weak<FriendBtLayer> alive(popup);
    // Refused before anything is sent, so one frame is enough and no server answer is prepared.
    popup->sendAddFriend();
    frame();
    EXPECT_FALSE(alive) << "the popup closed itself";
    EXPECT_EQ(root->childByTag(SharedTag::kBusyOverlay), nullptr) << "no request went out";
    EXPECT_EQ(user->friendMap.size(), 30u);
}

TEST_F(Friends, APickerInvitesEachFriendOnceAndAClosedWhisperPickerChoosesNobody) {
    user->friendMap[4] = entry(4, "Dora", true);
    // Both pickers append to this vector, so the last check shows their choices in order.
    std::vector<int> chosen;
    FriendInviteLayer* const invite = FriendInviteLayer::create(
        FriendInviteLayer::kInvite, [&](ChatSomeInfoEntity* pick) { chosen.push_back(pick->uid); });
    root->addChild(invite);
    frame();
    // The action column of the only row, and then its name, which does nothing.
    const engine::Vec2 list = VisibleRect::center() + engine::Vec2{-220, -240};
    // Measured from the list's lower left corner: 375 across, and 30 below its top edge at 380,
    // which falls inside the first row.
    const engine::Vec2 action = list + engine::Vec2{375, 380 - 30};
    tap(action);
    // The second tap on the same row must add nothing, as the friend is already marked as invited.
    tap(action);
    tap(list + engine::Vec2{160, 380 - 30});
    EXPECT_THAT(chosen, testing::ElementsAre(4));
    EXPECT_TRUE(user->friendMap[4].invited);
    EXPECT_TRUE(invite->isOnStage()) << "the picker stays open for more invitations";

    FriendInviteLayer* const whisper = FriendInviteLayer::create(
        FriendInviteLayer::kWhisper, [&](ChatSomeInfoEntity* pick) { chosen.push_back(pick->uid); });
    root->addChild(whisper);
    frame();
    // Closing without a choice still calls back, with uid -1, so whoever opened the picker learns
    // that nobody was chosen.
    whisper->close();
    EXPECT_THAT(chosen, testing::ElementsAre(4, -1));
    // Clears the invited marks, so the friend can be invited again.
    user->reSetFriend();
    EXPECT_FALSE(user->friendMap[4].invited);
}

}  // namespace
