#pragma once

#include "protocol/Json.h"

namespace server {

class World;
struct Message;

/// Chat lines, whispers, the loudspeaker and battle invitations.
void installChat(World& world);

/// The "data" that passes a message's text on as a line of that type, with the sender's true name and VIP level.
/// Refuses a text that is empty, too long or not printable.
Json::Value chatLine(World& world, const Message& message, int type);

}  // namespace server
