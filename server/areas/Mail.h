#pragma once

namespace server {

class World;

/// The mailbox: a welcome letter for newcomers, claiming an attachment and deleting letters.
void installMail(World& world);

}  // namespace server
