/*
 * Only one edge needs correcting, because a wish that fits the view cannot stick out at both ends.
 */
#include "ui/scroll/reveal.h"

#include <algorithm>

namespace qeld {

float RevealShift(const engine::Rect& view, std::span<const engine::Rect> wishes) {
    if (wishes.empty())
        return 0;
    for (const engine::Rect& wish : wishes) {
        if (wish.Size().y > view.Size().y)
            continue;
        if (wish.min.y < view.min.y)
            return view.min.y - wish.min.y;
        // With a view from 0 to 100, a wish from 90 to 130 gives -30 and one from 20 to 60 gives
        // 0.
        return std::min(0.0f, view.max.y - wish.max.y);
    }
    return view.max.y - wishes.back().max.y;
}

} // namespace qeld
