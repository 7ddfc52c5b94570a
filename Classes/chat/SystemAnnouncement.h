#pragma once

#include <json/value.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class ChatLayer;
class ScmlPlayer;
class ChatMinLayer;
class ChatSomeInfoEntity;
struct JsonObjectPair;

/// One entry of the announcement schedule.
struct SysAnnoEntity {
    int active = 1;
    std::string key;
    int id = 0;
    int hour = 0;
    int min = 0;
};

/// One banner text, shown `passes` times.
class SysShowAnnoEnity : public engine::Object {
public:
    static SysShowAnnoEnity* create(std::string text = {}, int passes = 2, bool server = false) {
        SysShowAnnoEnity* request = engine::make<SysShowAnnoEnity>();
        request->text = std::move(text);
        request->passes = passes;
        request->server = server;
        return request;
    }

    std::string text;
    int passes = 2;
    /// From the chat server: a local banner cannot replace it.
    bool server = false;
};

/// One battle invitation waiting to be shown.
struct BattleInviteObj {
    int roomId = 0;
    int roomType = 0;
    std::string nickName;
};

extern std::map<int, SysAnnoEntity> SystemAnnouncementMap;
extern bool isInitSysAnno;
/// By room number.
extern std::map<int, BattleInviteObj> battleInviteMap;
/// Invitations pop up only while this holds.
extern bool isInvite;
/// A player has just added us as a friend.
extern bool beNewFriend;

/// Loads "sys_anno_res.xml" once; 0 while it cannot be read.
int initSystemAnnouncementMap();
/// Stops the chat connection and forgets its lines and invitations: a new login must not inherit them.
void resetChatForNewLogin();

/// The clipped text of the banner: the part of its label that shows.
class BannerText : public engine::Node {
public:
    static BannerText* create(std::string text, float fontSize, engine::Color colour) {
        return engine::make<BannerText>(std::move(text), fontSize, colour);
    }
    BannerText(std::string text, float fontSize, engine::Color colour);

    engine::Size labelSize() const { return label_->size(); }
    engine::Label* label() const { return label_; }
    const engine::Rect& part() const { return part_; }
    /// From the label's bottom-left corner.
    void setPart(const engine::Rect& part);

    std::string shownText() const override { return part_.width > 0 ? label_->text() : std::string(); }
    bool clipsChildren() const override { return true; }

private:
    engine::Ref<engine::Label> label_;
    engine::Rect part_;
};

/// The base of the lobby, room and battle scenes: the chat connection, its messages and keep-alive, invitations,
/// the announcement banner and the loudspeaker bubble.
class SystemAnnouncement : public engine::Layer {
public:
    SystemAnnouncement();
    ~SystemAnnouncement() override;

    // The timers.
    void chatCycle();
    void onTimer(float elapsed);
    void showChatTimer();
    void checkTimer();
    void runBattleInvite();

    /// Handles one message of the chat connection, by its code.
    void dispatch(const JsonObjectPair& message);
    void receiveChatInfo(const Json::Value& data);
    void getOnlineFriend(const Json::Value& rows);
    void getOnlinePlayer(const Json::Value& rows);
    void getIsOnline(const Json::Value& data);
    void getFenSi(const Json::Value& rows);
    void getBattleInvite(const Json::Value& data);
    void addServerSysAnnountcement(const Json::Value& data);

    // The banner.
    void showSystemAnnouncement(engine::Object* request);
    void startSysAnnouncement();
    void stopSysAnnountcement();
    void moveSysAnnouncement();
    bool isBannerRunning() const { return sysAnnoRunning_; }
    BannerText* bannerText() const { return sysAnnoLabel_; }
    engine::Sprite* bannerBackground() const { return sysAnnoBg_; }
    int bannerPassesDone() const { return sysAnnoPassesDone_; }
    int bannerPassesWanted() const { return sysAnnoPassesWanted_; }

    // The loudspeaker bubble.
    void showChatSpeaker(engine::Object* item);
    void hideSpeaker();
    engine::Sprite* speakerBubble() const { return speakerBubble_; }

    void hideMinChatLayer(engine::Object* ignored);
    void closeBattleInvite(engine::Object* ignored);

    ChatLayer* chatLayer() const { return chatLayer_; }
    ChatMinLayer* chatMinLayer() const { return chatMinLayer_; }
    int chatStatus() const { return chatStatus_; }

    /// The chat button takes the touches that the scene hands it; without one the scene takes none.
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    /// The chat button opens the window, or closes it when it shows; a whisper waiting opens its tab.
    void showChatLayer();
    void closeChatLayer();
    /// Marks the chat button while a whisper waits and the window is closed.
    void showWhisperChatActions();
    ScmlPlayer* whisperNotice() const { return whisperNotice_; }

protected:
    /// The derived scenes run this first, and stop when it fails.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The derived scene adds these as its children.
    void setChatLayer(ChatLayer* window);
    void setChatMinLayer(ChatMinLayer* strip);
    /// The scene's chat window of this kind, hidden, and the chat button that opens it, at `buttonZ`.
    void addChatWindow(int chatType, int buttonZ);

private:
    bool setUp_ = false;

    std::mutex sysAnnoLock_;
    float sysAnnoSpeed_ = 1.6f;
    engine::Weak<engine::Sprite> sysAnnoBg_;
    engine::Weak<BannerText> sysAnnoLabel_;
    engine::Color sysAnnoColour_{0, 255, 245};
    engine::Size sysAnnoBgSize_;
    engine::Size sysAnnoLabelSize_;
    int sysAnnoPassesDone_ = 0;
    int sysAnnoPassesWanted_ = 2;
    bool sysAnnoServer_ = false;
    bool sysAnnoRunning_ = false;

    engine::Weak<ChatLayer> chatLayer_;
    engine::Weak<ChatMinLayer> chatMinLayer_;
    engine::Weak<engine::Menu> chatMenu_;
    bool chatTouched_ = false;
    int chatButtonZ_ = 0;
    engine::Weak<ScmlPlayer> whisperNotice_;
    int chatStatus_ = 0;

    bool speakerTimerArmed_ = false;
    engine::Weak<engine::Sprite> speakerBubble_;
};
