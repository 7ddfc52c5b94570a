#pragma once

namespace engine {
class Node;
}

/// A refused gift or draw: a session error leads back to login through a dialog, any other code is a toast of its
/// text. With `onlyKnown`, a code that the error table has no text for shows nothing.
void showClaimError(engine::Node* on, int code, int z, bool onlyKnown = false);
