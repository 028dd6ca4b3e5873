/*
 * Runs layout over a tree of rectangles, one axis at a time: sizes are measured from the leaves
 * up, then handed out from the root down. MarkLayoutDirty finds the topmost rectangle that a
 * change can affect and queues it with the canvas system. SizesOf settles what the several
 * elements of one object ask for.
 */
#include "engine/canvas/layout/layout.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout_group.h"

#include <algorithm>
#include <limits>

namespace qeld::engine {
namespace {

// One value of LayoutSizes, as the elements of an object bid for it.
class Bidding {
public:
    void Offer(float offered, int priority) {
        // A negative offer is no bid. After 50 at priority 0, an offer of 30 at priority 1 wins
        // though smaller, and 40 at priority 1 then raises it to 40.
        if (offered < 0 || priority < bestPriority)
            return;
        value = priority > bestPriority ? offered : std::max(value, offered);
        bestPriority = priority;
    }

    float value = 0;

private:
    int bestPriority = std::numeric_limits<int>::min();
};

// Calls `step` for the active children, if a group on the rectangle governs them.
void ForEachGovernedChild(RectTransform& rect, Axis axis, void (*step)(RectTransform&, Axis)) {
    if (!rect.attached.layout)
        return;
    for (int i = 0; i < rect.ChildCount(); ++i) {
        RectTransform* child = rect.ChildRect(i);
        if (child && child->Owner().IsActive())
            step(*child, axis);
    }
}

// Children come first, so that an element can build on their sizes.
void MeasureSubtree(RectTransform& rect, Axis axis) {
    ForEachGovernedChild(rect, axis, MeasureSubtree);
    ForEachEnabled<ILayoutElement>(rect.Owner(), [&](ILayoutElement& element) { element.Measure(axis); });
}

// The object's own size is settled before its group places the children, and each child is placed
// before it arranges its own.
void ArrangeSubtree(RectTransform& rect, Axis axis) {
    ForEachEnabled<ISelfSizer>(rect.Owner(), [&](ISelfSizer& sizer) { sizer.SizeSelf(axis); });
    if (LayoutGroup* group = rect.attached.layout)
        group->Arrange(axis);
    ForEachGovernedChild(rect, axis, ArrangeSubtree);
}

} // namespace

LayoutSizes SizesOf(RectTransform& rect, Axis axis, const ILayoutElement* except) {
    Bidding min, preferred, flexible;
    ForEachEnabled<ILayoutElement>(rect.Owner(), [&](ILayoutElement& element) {
        if (&element == except)
            return;
        const LayoutSizes sizes = element.Sizes(axis);
        const int priority = element.LayoutPriority();
        min.Offer(sizes.min, priority);
        preferred.Offer(sizes.preferred, priority);
        flexible.Offer(sizes.flexible, priority);
    });
    // Preferred never falls below min: 80 and 50 give 80 for both.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

LayoutSizes MeasureNow(RectTransform& rect, Axis axis) {
    MeasureSubtree(rect, axis);
    return SizesOf(rect, axis);
}

bool IgnoresLayout(RectTransform& rect) {
    bool ignores = false;
    ForEachEnabled<ILayoutElement>(
        rect.Owner(), [&](ILayoutElement& element) { ignores = ignores || element.IgnoresLayout(); });
    return ignores;
}

void MarkLayoutDirty(RectTransform& rect) {
    RectTransform* root = &rect;
    // The climb ends at the first parent without a layout group, since nothing above it governs
    // this rectangle.
    for (RectTransform* above = rect.ParentRect(); above && above->attached.layout;
         above = above->ParentRect())
        root = above;
    // An inactive one is marked again when its components are enabled.
    if (root->Owner().IsActiveInHierarchy())
        CanvasSystem::Inst()->layouts.Add(*root);
}

void RebuildLayoutNow(RectTransform& rect) {
    CanvasSystem::Inst()->layouts.Rebuild(rect);
}

void UpdateLayoutsNow() {
    CanvasSystem::Inst()->layouts.Flush();
}

bool IsRebuildingLayout() {
    return CanvasSystem::Inst()->layouts.IsRebuilding();
}

void detail::RunLayoutPass(RectTransform& root) {
    // X is arranged through the whole tree before Y is measured, so heights can depend on final
    // widths.
    for (const Axis axis : BOTH_AXES) {
        MeasureSubtree(root, axis);
        ArrangeSubtree(root, axis);
    }
}

} // namespace qeld::engine
