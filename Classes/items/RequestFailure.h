#pragma once

#include <optional>

namespace engine {
class Node;
}

/// How the item screens answer a refused request: a session that has ended leads back to the login scene, any other
/// code is a toast on the screen, at `toastZ` where it must stand above the screen's own pickers.
void showRequestFailure(engine::Node* screen, int code, std::optional<int> toastZ = std::nullopt);
