#pragma once

#include "engine/Stage.h"

/// The middle of what the player sees, from which the chat screens are laid out.
inline engine::Vec2 chatVisibleCentre() {
    return engine::stage().size().center();
}

inline engine::Size chatVisibleSize() {
    return engine::stage().size();
}
