#pragma once

namespace server {

class World;

/// The area's activity list on the file server, and the claim of an activity's reward.
void installActivities(World& world);

}  // namespace server
