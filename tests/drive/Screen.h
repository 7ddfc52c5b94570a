#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace drive {

/// A node that a player could see, as the driver reports it.
struct ShownNode {
    engine::Node* node = nullptr;
    std::string className;
    std::string picture;
    std::string text;
    /// Upright, in design coordinates.
    engine::Rect box;
    int depth = 0;
    /// Inside a clipping ancestor, which may cut it on purpose, as a scrolling line or a list row.
    bool clipped = false;
};

/// The unqualified class name of the node's own type, such as "LoginScene" or "Sprite".
std::string classNameOf(const engine::Node& node);

/// The scene's nodes that show on the screen, in drawing order, so that the last is the topmost: visible with all
/// their ancestors, not transparent, of some size and inside the screen and every clipping ancestor.
std::vector<ShownNode> shownNodes(engine::Node& root, engine::Size screen);

/// Whether a shown picture is the file: resources may be reported by name or by full path.
bool isPicture(const std::string& shown, const std::string& file);

}  // namespace drive
