#pragma once

namespace server {

class World;

/// Registration, the two ways to log in, and the account forms.
void installAccounts(World& world);

}  // namespace server
