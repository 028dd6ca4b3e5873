// The windows' drawing order, which a turn keeps while its placement tries places: a window that a placement
// minimises would come to the front.
//
// It holds two orders: where the player had the windows before the turn, which `DrawnPlaceOf` answers from
// throughout, and the order in force, which the placement changes as it tries places. The chains kept in
// front are held apart from that order, by weak reference, so that one leaving the front goes back to where
// it was among the others, and one that goes meanwhile drops out. What it keeps is drawn again as it goes.
#pragma once

#include "engine/base/ref.h"
#include "workspace/view/drawing_order.h"

#include <vector>

namespace qeld {

namespace engine {
class Object;
}

class Window;
class Workspace;

class StackingKept {
public:
    explicit StackingKept(const Workspace& workspace);
    // Also in between, so that what follows places each window where it is drawn.
    void Restore() const;
    // Windows have docked again, leaving the others: they are kept as they are drawn now.
    void Retake();
    // A chain that found its place only in front of the others stays there.
    void KeepInFront(const Window& top);
    // Main, which found its place only behind all the others, stays there.
    void KeepBehind(Window& top);
    // Where the chain was drawn before the turn, as the player left it, which no later `DrawAt` changes; -1
    // for one that was not there.
    int DrawnPlaceOf(const Window& top) const;
    // The chain is drawn there among the others from now on. Those kept in front stay where they were kept
    // among the others, to go back there on leaving the front.
    void DrawAt(const Window& top, int place);
    // Those kept in front of the others, from the back.
    std::vector<const Window*> KeptInFront() const;
    // The chain is drawn where it was among the others again, not in front of them.
    void LeaveTheFront(const Window& top);
    // Those kept in front as they were before the last `LeaveTheFront`.
    void BackToTheFront();
    // The order kept, to draw the windows so again where another that was tried does not help.
    struct Kept {
        placement::DrawingOrder places;
        std::vector<engine::Ref<engine::Object>> inFront;
    };
    Kept Keep() const { return {places, inFront}; }
    void DrawAsKept(Kept kept);
    ~StackingKept();
    StackingKept(const StackingKept&) = delete;
    StackingKept& operator=(const StackingKept&) = delete;

private:
    const Workspace& workspace;
    placement::DrawingOrder places;
    // As the player left them.
    placement::DrawingOrder drawnBefore;
    std::vector<engine::Ref<engine::Object>> inFront;
    std::vector<engine::Ref<engine::Object>> inFrontBefore;
};

} // namespace qeld
