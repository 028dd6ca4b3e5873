/*
 * Records how a window stands, compares two such records within a tolerance, and finds a window's
 * entry in a list by object identity.
 */
#include "workspace/view/turned_window.h"

#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>

namespace qeld {

namespace {

constexpr float SAME = 0.01f;

template <typename Turned>
Turned* Find(std::span<Turned> turned, const Window& window) {
    const auto at =
        std::ranges::find(turned, &window, [](const TurnedWindow& put) { return put.window.Get(); });
    // The result points into the caller's storage, so it dangles once that storage reallocates.
    return at == turned.end() ? nullptr : &*at;
}

} // namespace

bool WindowStand::SameAs(const WindowStand& other) const {
    // Offsets are compared by distance, not per axis: 0.008 off in both x and y is about 0.0113,
    // which counts as moved.
    return glm::distance(fromFarm, other.fromFarm) < SAME &&
           glm::distance(playerSetSize, other.playerSetSize) < SAME &&
           std::abs(heightCap - other.heightCap) < SAME && minimized == other.minimized &&
           std::abs(headerWidth - other.headerWidth) < SAME && dockedParent.Get() == other.dockedParent.Get();
}

// A docked window stands where its chain hangs it, which no measuring of the container moves.
WindowStand StandOf(const Workspace& workspace, const Window& window) {
    // With the farm at x 100, an undocked window at 130 records 30, and still 30 after both shift
    // by 50.
    const engine::Vec2 farm =
        window.DockedParent() ? engine::Vec2(0) : workspace.farmPosition.AnchoredPosition();
    // Filled by position, so the values must follow the order of WindowStand's fields; swapping
    // its two floats would still compile.
    return {window.GetRect().AnchoredPosition() - farm,
            window.playerSetSize,
            window.automaticHeightCap,
            window.IsMinimized(),
            window.minimizedSize.x,
            window.DockedParent()};
}

const TurnedWindow* FindTurned(std::span<const TurnedWindow> turned, const Window& window) {
    return Find(turned, window);
}

TurnedWindow* FindTurned(std::span<TurnedWindow> turned, const Window& window) {
    return Find(turned, window);
}

} // namespace qeld
