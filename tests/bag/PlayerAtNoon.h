#pragma once

#include <ctime>
#include <memory>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "tests/common/KitTest.h"

/// Player 7, logged in at noon on 1 March 2014 with the first-play guide behind them, and the packaged tables.
class PlayerAtNoon : public KitTest {
protected:
    PlayerAtNoon() {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        engine::setWallClock([] { return std::time_t{1393675200}; });
        user->setLoginTime();
        user->today = "20140301120000";
        isFreshOver = true;
        freshHelpStep = 100;
    }
    ~PlayerAtNoon() override {
        engine::setWallClock(nullptr);
        SQLite3DB::getSQLite3DB()->closeDB();
        WorldData::clear();
        user = std::make_unique<User>();
    }
};
