#pragma once

#include "script/syntax/node.h"

#include <mutex>
#include <unordered_map>

namespace qeld {

// The nodes that programs have just executed, each fading for a while. Any thread may use it. It calls
// nothing while it holds its lock, so interpreters may enqueue under theirs.
class BlinkQueue {
public:
    static constexpr float BLINK_TIME = 0.35f;
    static constexpr std::size_t MAX_PENDING = 1000;

    struct Flash {
        NodeRef node;
        float remaining = 0; // Seconds.
    };

    // Starts the node's flash afresh. A full queue drops the node, which then does not become the current
    // one.
    void EnqueueBlink(NodeRef node);

    // The node enqueued last.
    NodeRef CurrentNode() const;

    // Copies the flashes as they are into `flashes`, and then ages them.
    void Advance(float seconds, std::vector<Flash>& flashes);

private:
    mutable std::mutex blinkLock;
    std::unordered_map<const Node*, Flash> pending;
    NodeRef currentNode;
};

} // namespace qeld
