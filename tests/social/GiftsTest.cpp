#include <gmock/gmock.h>

#include "gift/LoginGift.h"

namespace {

TEST(LoginGiftPack, FollowsTheRunOfLoginDays) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 141}, {2, 141}, {3, 142}, {4, 142}, {5, 143}, {7, 143}};
    for (const auto& [days, pack] : cases) EXPECT_EQ(loginGiftPack(days), pack) << days;
}

}  // namespace
