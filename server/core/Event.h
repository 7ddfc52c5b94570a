#pragma once

namespace server {

/// Something that a player did or reached, told to the areas that count such things (`World::announce`).
struct Event {
    enum class Kind {
        kRegistered,
        /// Comes before the login record is written.
        kLoggedIn,
        /// The player's daily values have just been reset.
        kNewDay,
        /// `subject` is the new level.
        kLevelReached,
        /// Coins or diamonds.
        kMoneyGained,
        // `subject` is the tid.
        kItemBought,
        kItemUsed,
        kItemUpgraded,
        kGemSet,
        /// An attempt, whether or not it succeeded.
        kGemsCombined,
        kLuckyDraw,
        // `subject` is the kind of battle. They come once its scores, streaks and stars are booked.
        kBattleWon,
        kBattleLost,
        /// `count` is the damage of one battle.
        kDamageDealt,
        kFriendAdded,
    };

    Kind kind;
    int subject = 0;
    int count = 1;
};

}  // namespace server
