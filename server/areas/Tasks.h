#pragma once

namespace server {

class World;

/// Claiming a done task's reward.
void installTasks(World& world);

}  // namespace server
