#pragma once

#include <json/value.h>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "socket/PendingRequest.h"

class HttpPostJsonObject;
class RoomSkillLayer;

/// The room's bottom bar: weapon, exit, three skill slots and, in the free room, the map.
class RoomBtLayer : public engine::Layer {
public:
    static constexpr int kMapPickerTag = 123;
    static constexpr int kMapPictureTag = 999;

    static RoomBtLayer* create() { return engine::make<RoomBtLayer>(); }

    void showWeapon();
    void deleteRoom();
    void showSkill(int slot);
    void showMaps();
    /// `skill` -1 empties the slot.
    void chooseSkill(int slot, int skill);
    void disableBts();
    void enableBts();
    /// The host chose a map (1022).
    void showChangeMaps(const Json::Value& data);
    /// Shows the picture of a map on the map button.
    void createMaps(int mapId);

protected:
    bool init() override;

private:
    void setButtonsEnabled(bool enabled);

    engine::Menu* menu_ = nullptr;
    engine::MenuItem* weapon_ = nullptr;
    engine::MenuItem* exit_ = nullptr;
    /// The open skill picker.
    engine::Weak<RoomSkillLayer> skillLayer;
};

/// Puts one of five battle skills into a slot of the room bar.
class RoomSkillLayer : public ModalLayer {
public:
    static RoomSkillLayer* create() { return engine::make<RoomSkillLayer>(); }
    RoomSkillLayer();

    void initWithLoc(int slot);
    void chooseSk(int skill);
    virtual void close();

protected:
    bool init() override;
    /// Puts the skill into the room bar's slot.
    virtual void onChosen(int skill);

private:
    int slot_ = 1;
};

/// The campaign's skill picker: it tells its opener which skill was chosen.
class SkillSelectLayer : public RoomSkillLayer {
public:
    using Callback = std::function<void(SkillSelectLayer&)>;

    static SkillSelectLayer* create(engine::Node* opener, Callback callback) {
        return engine::make<SkillSelectLayer>(opener, std::move(callback));
    }
    SkillSelectLayer(engine::Node* opener, Callback callback);

    int getSkill() const { return skill_; }
    void close() override;

protected:
    bool init() override;
    void onChosen(int skill) override;

private:
    engine::Weak<engine::Node> opener_;
    Callback callback_;
    int skill_ = 0;
};

/// Wears another of the ten standard weapons without leaving the room.
class RoomWeaponLayer : public ModalLayer {
public:
    static constexpr int kFirstWeapon = 1;
    static constexpr int kLastWeapon = 10;

    static RoomWeaponLayer* create() { return engine::make<RoomWeaponLayer>(); }
    RoomWeaponLayer();

    void chooseWeapon(int tid);
    void changeEuipment(int tid);
    /// No answer in 30 s: the picker closes as it is.
    void closeProgress();
    void close();

protected:
    bool init() override;
    /// Shows the new weapon on the own figure and tells the room.
    virtual void onChanged(int tid);

private:
    void changeEuipmentBack(int tid, const HttpPostJsonObject& reply);
    void changeEuipmentOver(int tid);

    engine::Menu* menu_ = nullptr;
    PendingRequest request_;
};

/// The campaign's weapon picker: it tells its opener once the new weapon is worn.
class WeaponChooseLayer : public RoomWeaponLayer {
public:
    using Callback = std::function<void(WeaponChooseLayer&)>;

    static WeaponChooseLayer* create(engine::Node* opener, Callback callback) {
        return engine::make<WeaponChooseLayer>(opener, std::move(callback));
    }
    WeaponChooseLayer(engine::Node* opener, Callback callback);

    int getChangeWeaponId() const { return weaponId_; }

protected:
    void onChanged(int tid) override;

private:
    engine::Weak<engine::Node> opener_;
    Callback callback_;
    int weaponId_ = -1;
};
