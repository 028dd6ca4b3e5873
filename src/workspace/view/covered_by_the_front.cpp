/*
 * Lists the windows left covered in one drawing order, and weighs two such lists by whether the
 * later holds only windows of the earlier, not by their lengths alone.
 */
#include "workspace/view/covered_by_the_front.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <span>

namespace qeld {

Covered::Covered(const Workspace& workspace) {
    // Both lists are taken from this one order, so that they describe the same moment.
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    withoutAGrab = placement::WithoutAGrabOnTheScreen(workspace, drawn);
    for (const auto& [top, place] : drawn) {
        if (placement::IsPlaced(*top) && placement::RunButtonsUnderAWindowInFront(workspace, *top, drawn))
            runButtonsUnder.push_back(top);
    }
}

bool Covered::LessThan(const Covered& before) const {
    // The length alone would pass a trade: from A and B covered to only C is fewer, yet C is newly
    // covered, so `Within` refuses it.
    return runButtonsUnder.size() < before.runButtonsUnder.size() && Within(before);
}

bool Covered::FewerGrablessThan(const Covered& before) const {
    return withoutAGrab.size() < before.withoutAGrab.size() && Within(before);
}

bool Covered::NoMoreThan(const Covered& before) const {
    return Within(before);
}

bool Covered::NoMoreRunButtonsUnder(const Covered& before) const {
    return std::ranges::all_of(
        runButtonsUnder, [&](const Window* top) { return placement::Among(before.runButtonsUnder, *top); });
}

bool Covered::Within(const Covered& before) const {
    const auto within = [](std::span<const Window* const> now, std::span<const Window* const> was) {
        // Windows are matched by address, and an empty `now` lies within any `was`.
        return std::ranges::all_of(now, [&](const Window* window) { return placement::Among(was, *window); });
    };
    return within(runButtonsUnder, before.runButtonsUnder) && within(withoutAGrab, before.withoutAGrab);
}

} // namespace qeld
