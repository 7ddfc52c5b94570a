#pragma once

namespace server {

class World;

/// Adding and removing friends on the chat server's HTTP side. Friendship is one-way; the added player gains a fan.
void installFriends(World& world);

}  // namespace server
