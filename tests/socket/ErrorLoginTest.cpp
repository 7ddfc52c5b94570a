/*
 * Checks that the jump to the login scene does nothing until a scene factory is set, and
 * afterwards replaces the running scene, open dialog included.
 */
#include <gtest/gtest.h>

#include "engine/Stage.h"
#include "socket/ErrorLogin.h"

namespace {

TEST(ErrorLogin, ReplacesTheWholeRunningSceneWithTheLoginScene) {
    engine::Stage stage({.headless = true});
    engine::Scene* screen = engine::Scene::create();
    screen->addChild(engine::Layer::create());  // an open dialog
    stage.replaceScene(screen);
    stage.step(0);

    ErrorLogin::jumpToLoginScene();
    stage.step(0);
    EXPECT_EQ(stage.scene(), screen) << "without a login scene there is nowhere to go";

    engine::Scene* login = nullptr;
    ErrorLogin::setLoginScene([&login] { return login = engine::Scene::create(); });
    ErrorLogin::jumpToLoginScene();
    for (int frame = 0; frame < 60; ++frame) stage.step(1.0 / 60);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(stage.scene(), login);
    EXPECT_FALSE(stage.isChangingScene());
    // The factory refers to the local variable login, so leaving it set would keep a dangling
    // reference after this test.
    ErrorLogin::setLoginScene(nullptr);
}

}  // namespace
