/*
 * Collects marked layout roots and runs their passes in rounds. Add files a root once until its
 * turn comes, Flush drains the list, and Rebuild records the running root so that Add can drop
 * marks on it.
 */
#include "engine/canvas/layout/layout_queue.h"

#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout.h"

#include <algorithm>

namespace qeld::engine {
namespace {

// Passes that keep marking each other go on in the next frame instead of hanging this one.
constexpr int MAX_ROUNDS = 8;

int Depth(const RectTransform* rect) {
    int depth = 0;
    for (; rect; rect = rect->ParentRect())
        ++depth;
    return depth;
}

} // namespace

void LayoutQueue::Add(RectTransform& root) {
    if (&root != rebuilding && !std::exchange(root.layoutQueued, true))
        waiting.push_back({&root, Depth(&root)});
}

void LayoutQueue::Flush() {
    if (IsRebuilding())
        return;
    for (int round = 0; round < MAX_ROUNDS && !waiting.empty(); ++round) {
        // Marks made by the passes land in the emptied waiting list and form the next round, while
        // running is walked undisturbed.
        std::swap(waiting, running);
        std::ranges::sort(running, {}, &Entry::depth);
        for (const Entry& entry : running) {
            if (RectTransform* root = entry.root.Get()) {
                // Cleared before the pass, so that a later pass in this round can queue this root
                // again.
                root->layoutQueued = false;
                Rebuild(*root);
            }
        }
        running.clear();
    }
}

void LayoutQueue::Rebuild(RectTransform& root) {
    const bool governsAnything = root.attached.layout || FindEnabled<ISelfSizer>(root.Owner());
    if (!governsAnything)
        return;
    RectTransform* const outer = std::exchange(rebuilding, &root);
    CallLogged([&] { detail::RunLayoutPass(root); });
    rebuilding = outer;
    ++CanvasSystem::Inst()->stats.layoutPasses;
}

} // namespace qeld::engine
