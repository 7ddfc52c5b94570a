#pragma once

#include "common/ModalLayer.h"
#include "engine/Sprite.h"

class RoleInfo;

/// Another player's card over everything that opened it: name, badge, level, statistics, worn items and figure.
class RoleTips : public ModalLayer {
public:
    static RoleTips* create() { return engine::make<RoleTips>(); }
    RoleTips();

    void initRoleTips(const RoleInfo& card);
    void menuCloseBack();

protected:
    bool init() override;

private:
    engine::Sprite* card_ = nullptr;
};
