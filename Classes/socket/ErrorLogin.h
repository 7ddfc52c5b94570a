#pragma once

#include <functional>

namespace engine {
class Scene;
}

/// Mixed into screens that leave for the login scene when the server says that their session has ended
/// (`status::isSessionError`).
class ErrorLogin {
public:
    /// Fades the whole running scene, open dialogs too, into the login scene.
    static void jumpToLoginScene();

    /// The login screens lie above this floor and name their scene here at start.
    static void setLoginScene(std::function<engine::Scene*()> makeScene);
};
