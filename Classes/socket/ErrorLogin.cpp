/*
 * Fades to a login scene made by the function registered through setLoginScene; until one is
 * registered, jumpToLoginScene does nothing.
 */
#include "socket/ErrorLogin.h"

#include "engine/Stage.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

std::function<engine::Scene*()>& loginScene() {
    static std::function<engine::Scene*()> make;
    return make;
}

}  // namespace

void ErrorLogin::jumpToLoginScene() {
    if (const auto& make = loginScene()) engine::stage().replaceScene(make(), kFadeSeconds);
}

void ErrorLogin::setLoginScene(std::function<engine::Scene*()> makeScene) {
    loginScene() = std::move(makeScene);
}
