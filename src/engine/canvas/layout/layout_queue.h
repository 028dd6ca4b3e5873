#pragma once

#include "engine/base/ref.h"

#include <vector>

namespace qeld::engine {

class RectTransform;

// The subtrees that wait for a layout pass. Game code uses the functions of layout.h.
class LayoutQueue {
public:
    void Add(RectTransform& root);
    // Runs the waiting passes, and those that they cause, outermost first.
    void Flush();
    void Rebuild(RectTransform& root);

    bool IsRebuilding() const { return rebuilding != nullptr; }

private:
    struct Entry {
        Ref<RectTransform> root;
        int depth;
    };

    std::vector<Entry> waiting;
    std::vector<Entry> running;
    RectTransform* rebuilding = nullptr;
};

} // namespace qeld::engine
