#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace engine::detail {

/// Offers each touch to the targeted handlers in order, then to the multi-touch handlers.
class TouchDispatcher {
public:
    void addTargeted(Node& node, int priority, bool swallow);
    void removeTargeted(Node& node);
    void addMulti(Node& node);
    void removeMulti(Node& node);

    void began(int id, Vec2 location);
    void moved(int id, Vec2 location);
    void ended(int id, Vec2 location);
    void cancelAll();

private:
    struct Handler {
        /// Null once removed, which may happen while a touch is being handed out.
        Weak<Node> node;
        int priority = 0;
        bool swallows = false;
    };
    using Handlers = std::vector<std::shared_ptr<Handler>>;
    using Hook = void (Node::*)(const Touch&);

    struct Finger {
        Touch touch;
        Handlers claimers;
        Handlers listeners;
    };

    static void remove(Handlers& handlers, const Node& node);
    static Node* activeNode(const Handler& handler);
    /// Takes a copy, since a hook may end the touch.
    static void tell(Finger finger, Hook targeted, Hook multi);
    void cancel(int id);

    Handlers targeted_;
    Handlers multi_;
    std::map<int, Finger> fingers_;
};

TouchDispatcher& touchDispatcher();

}  // namespace engine::detail
