#pragma once

#include <string>

#include "engine/Node.h"

/// Seat pictures: lock, empty, host mark, ready and put-out mark, each shown or hidden by the seat's row.
class RoomSit : public engine::Layer {
public:
    static RoomSit* create() { return engine::make<RoomSit>(); }

    /// `r` -1 locked, 0 seated, 1 ready, 2 empty; `h` above 0 for the host.
    void reNewSit(int r, int h);
    /// The host counts as ready.
    bool hasReady() const;
    /// The host may put out whoever sits here.
    void showShutPic();
    bool isLocked() const { return shown(lock_); }
    bool isEmpty() const { return shown(empty_); }
    bool showsShut() const { return shown(shut_); }

    void setCanReady(bool on) { show(empty_, on); }
    void setReady(bool on) { show(ready_, on); }
    void setVer(bool on) { show(shut_, on); }
    void setLocked(bool on) { show(lock_, on); }
    void setHost(bool on) { show(host_, on); }

protected:
    bool init() override;

private:
    static bool shown(const engine::Node* picture) { return picture && picture->isVisible(); }
    static void show(engine::Node* picture, bool on) {
        if (picture) picture->setVisible(on);
    }

    engine::Node* lock_ = nullptr;
    engine::Node* empty_ = nullptr;
    engine::Node* host_ = nullptr;
    engine::Node* ready_ = nullptr;
    engine::Node* shut_ = nullptr;
};

/// A player standing on a seat: the figure with VIP and rank badges, the level bubble, the weapon and the nickname.
/// Another player's looks come later, by message 1015; until then a placeholder stands there.
class RoomUser : public engine::Layer {
public:
    static constexpr int kWeaponTag = 778;
    static constexpr int kOwnTag = 777;

    static RoomUser* create() { return engine::make<RoomUser>(); }

    void createRole(int uid);
    void createRealRole(int sex, int weapon, int hair, int face, int coat, int shoe, int vip, int other1, int other2,
                        int other3, const std::string& nickname, int level, int scores, int rankColour, bool own);
    void createTempRole(int uid);
    void updateRole(int sex, int weapon, int hair, int face, int coat, int shoe, int vip, int other1,
                    const std::string& nickname, int level, int scores, int rankColour);
    /// Nothing while the portrait has not come.
    void updateWeapon(int tid);
    bool hasPortrait() const { return portrait_ != nullptr; }

private:
    engine::Node* portrait_ = nullptr;
    engine::Node* placeholder_ = nullptr;
};
