/*
 * Leads a finished login into the tutorial or the lobby, and gives lower modules function objects
 * through which they reach screens such as the lobby, the login scene and the friend picker.
 * `initUserFresh` has to run before the first `jumpScene`, because the flag starts as false and
 * would send a returning player to the tutorial. `rememberLogin` reads the global `user`, so that
 * must be filled in first.
 */
#include "login/LoginJumpDirector.h"

#include "chat/SystemAnnouncement.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LoginReturn.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Settings.h"
#include "engine/Stage.h"
#include "fresh/FreshScene.h"
#include "friend/FriendInviteLayer.h"
#include "hall/Hall.h"
#include "login/LoginScene.h"
#include "protocol/ErrorCodes.h"
#include "room/RoomExits.h"
#include "room/TempSence.h"
#include "socket/Channel.h"
#include "socket/ErrorLogin.h"
#include "socket/PendingRequest.h"
#include "top/TopListLayer.h"

bool notFreshPlayer = false;

namespace {

constexpr char kNotFreshKey[] = "notFreshPlayer";
constexpr float kFadeSeconds = 0.5f;

}  // namespace

void LoginJumpDirector::initUserFresh() {
    notFreshPlayer = engine::settings::getBool(kNotFreshKey);
}

void LoginJumpDirector::jumpScene() {
    endBackGroundMusic();
    // This login must not chat on as the previous one, nor see its whispers and invitations.
    resetChatForNewLogin();
    if (!notFreshPlayer) {
        // Stored as the tutorial starts, not when it ends: a player who leaves halfway enters the
        // lobby at the next login. The key holds no uid, so one flag serves all accounts on the
        // device.
        engine::settings::setBool(kNotFreshKey, true);
        notFreshPlayer = engine::settings::getBool(kNotFreshKey);
        engine::stage().replaceScene(FreshScene::scene(), kFadeSeconds);
        return;
    }
    initSystemAnnouncementMap();
    engine::stage().replaceScene(Hall::scene(), kFadeSeconds);
}

void LoginJumpDirector::rememberLogin() {
    // `user` is dereferenced unchecked, so it must not be null here.
    saveNewAccountInfo({.uid = user->uid,
                        .sk = user->sk,
                        .sort = DBUcc::kMostRecent,
                        .nick_name = user->getNickName(),
                        .area_id = currentServerId(),
                        .cid = channel_id});
}

void LoginJumpDirector::installRoomExits() {
    RoomExits::lobbyScene = [] { return Hall::scene(); };
    RoomExits::addRankingTable = [](engine::Node& parent, int z, int list, engine::Size size) -> engine::Node* {
        TopListLayer* const table = parent.addChild(TopListLayer::create(), z);
        // The new table shows the list asked for only after `reload`, which also gives it the
        // caller's size.
        table->reload(list, size.width, size.height);
        return table;
    };
    RoomExits::friendPicker = [](std::function<void(ChatSomeInfoEntity*)> picked) -> engine::Node* {
        return FriendInviteLayer::create(FriendInviteLayer::kInvite, std::move(picked));
    };
}

void LoginJumpDirector::installScreens() {
    TempSence::installExits();
    installRoomExits();
    // Both routes end in `ErrorLogin::jumpToLoginScene`, which gets its scene from the function
    // set here.
    ErrorLogin::setLoginScene([] { return LoginScene::scene(); });
    setLoginReturn([] { ErrorLogin::jumpToLoginScene(); });
    setRequestFeedback({
        .showBusy =
            [](engine::Node& screen) {
                // The returned function may run after the screen and its overlay are gone, so it
                // holds the overlay weakly and then does nothing.
                engine::Weak<Progress> busy(screen.addChild(Progress::create(), 0, SharedTag::kBusyOverlay));
                return std::function<void()>([busy] {
                    if (Progress* const overlay = busy.get()) overlay->removeFromParent();
                });
            },
        .showError =
            [](int code) {
                engine::Scene* const scene = engine::stage().scene();
                // Without a running scene there is nothing to attach a message to, so the error is
                // dropped.
                if (!scene) return;
                if (status::isSessionError(code)) {
                    DialogUtils::showErrorDialog(
                        scene, code, [] { ErrorLogin::jumpToLoginScene(); }, false);
                } else {
                    DialogUtils::showPopArticle(scene, code);
                }
            },
    });
}
