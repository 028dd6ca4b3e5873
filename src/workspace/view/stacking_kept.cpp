/*
 * Draws the windows in two steps: first the order in `places`, then each live window of `inFront`
 * moved last in turn, so a later entry lies over an earlier one. The other methods edit one or
 * both and mostly end in `Restore`, which can be repeated freely. `KeepInFront` and `KeepBehind`
 * only record, and their change shows at the next `Restore`.
 */
#include "workspace/view/stacking_kept.h"

#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qeld {

// `drawnBefore` copies `places`, so `places` must stay declared before it.
StackingKept::StackingKept(const Workspace& workspace)
    : workspace(workspace), places(workspace), drawnBefore(places) {}

void StackingKept::Restore() const {
    places.Restore();
    for (const engine::Ref<engine::Object>& window : inFront) {
        if (window && !window->IsDestroyed())
            window->SetAsLastSibling();
    }
}

// Leaves `inFront` and `drawnBefore` as they are.
void StackingKept::Retake() {
    places = placement::DrawingOrder(workspace);
}

void StackingKept::KeepInFront(const Window& top) {
    inFront.emplace_back(&top.Owner());
}

void StackingKept::KeepBehind(Window& top) {
    // What is drawn now is put back at the end: the kept order is drawn only to be changed and
    // read again.
    const placement::DrawingOrder now(workspace);
    Restore();
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    placement::GoBehindTheOthers(top);
    places = placement::DrawingOrder(workspace);
    now.Restore();
}

int StackingKept::DrawnPlaceOf(const Window& top) const {
    return drawnBefore.PlaceOf(top.Owner());
}

void StackingKept::DrawAt(const Window& top, int place) {
    Restore();
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    engine::Object& moved = top.Owner();
    moved.SetSiblingIndex(place);
    // The chains still kept in front keep the places where the player had them among the others, to which
    // they return on leaving the front: only this one moves among those, just behind the first that is now
    // drawn in front of it.
    const engine::Object* next = nullptr;
    for (const auto& child : workspace.container.Owner().Children()) {
        if (child->SiblingIndex() > moved.SiblingIndex() && child->Get<Window>() &&
            std::ranges::none_of(inFront, [&](const engine::Ref<engine::Object>& window) {
                return window.Get() == child.get();
            })) {
            next = child.get();
            break;
        }
    }
    // Undoes the trial placing, which served only to find `next`.
    places.Restore();
    if (!next)
        moved.SetAsLastSibling();
    else if (moved.SiblingIndex() < next->SiblingIndex())
        moved.SetSiblingIndex(next->SiblingIndex() - 1);
    else
        moved.SetSiblingIndex(next->SiblingIndex());
    places = placement::DrawingOrder(workspace);
    Restore();
}

std::vector<const Window*> StackingKept::KeptInFront() const {
    std::vector<const Window*> tops;
    for (const engine::Ref<engine::Object>& window : inFront) {
        // A chain kept in front twice has two entries, but is listed once.
        if (window && !window->IsDestroyed())
            if (const Window* top = window->Get<Window>(); top && std::ranges::find(tops, top) == tops.end())
                tops.push_back(top);
    }
    return tops;
}

void StackingKept::LeaveTheFront(const Window& top) {
    // One level only: a second call overwrites this copy.
    inFrontBefore = inFront;
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    Restore();
}

void StackingKept::BackToTheFront() {
    inFront = inFrontBefore;
    Restore();
}

void StackingKept::DrawAsKept(Kept kept) {
    places = std::move(kept.places);
    inFront = std::move(kept.inFront);
    Restore();
}

StackingKept::~StackingKept() {
    Restore();
}

} // namespace qeld
