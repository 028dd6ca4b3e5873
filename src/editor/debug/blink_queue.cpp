/*
 * Holds one flash per node under a lock: enqueueing a node restarts its entry, and advancing hands
 * out copies before taking time off them.
 */
#include "editor/debug/blink_queue.h"

namespace qeld {

void BlinkQueue::EnqueueBlink(NodeRef node) {
    const std::scoped_lock lock(blinkLock);
    if (!node || pending.size() >= MAX_PENDING)
        return;
    pending[node.get()] = {node, BLINK_TIME};
    currentNode = std::move(node);
}

NodeRef BlinkQueue::CurrentNode() const {
    const std::scoped_lock lock(blinkLock);
    return currentNode;
}

void BlinkQueue::Advance(float seconds, std::vector<Flash>& flashes) {
    flashes.clear();
    const std::scoped_lock lock(blinkLock);
    // Copying before ageing hands out a new flash at its full 0.35 seconds, however long the frame
    // was.
    for (auto& [node, flash] : pending) {
        flashes.push_back(flash);
        flash.remaining -= seconds;
    }
    std::erase_if(pending, [](const auto& entry) { return entry.second.remaining <= 0; });
}

} // namespace qeld
