#pragma once

#include "protocol/Json.h"

namespace server {

class World;
struct Message;

/// Chat lines, whispers, the loudspeaker, presence, fans, battle invitations, and the loudspeaker's purchase.
void installChat(World& world);

/// The "data" that passes a message's text on as a line of that type, with the sender's true name and VIP level.
/// Refuses a text that is empty, too long, not printable or holds a forbidden word, and a line that comes too soon
/// after the sender's last one.
Json::Value chatLine(World& world, const Message& message, int type);

}  // namespace server
