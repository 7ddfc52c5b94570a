#pragma once

#include <memory>
#include <string>

namespace server {

class World;

/// Puts a world on the network: five HTTP ports and two socket ports, all served by the thread that calls `run`.
class Network {
public:
    /// Listens on an IPv4 address, with the configuration role on `port` (0: any). Throws when it cannot.
    Network(World& world, const std::string& address, int port);
    ~Network();

    /// Serves until SIGINT or SIGTERM.
    void run();

private:
    class Loop;
    std::unique_ptr<Loop> loop_;
};

}  // namespace server
