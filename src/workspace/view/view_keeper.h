#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "workspace/view/turn_placement.h"

#include <optional>
#include <vector>

namespace qeld {

class Workspace;

// Keeps what the player was looking at through a turn of the screen: the same point stays at the centre, and
// the shorter side shows as much as before. Turning back an untouched view restores it without drift. The
// windows are placed anew for the screen's new shape, and stand again as before when the view turns back.
class ViewKeeper {
public:
    explicit ViewKeeper(Workspace& workspace) : workspace(workspace) {}

    // Each frame on the mobile layout. `geometryPending` while a change of the screen is being absorbed.
    void KeepViewAcrossRotation(bool geometryPending);
    // The screen has turned from the view kept, and the windows wait for it to settle.
    bool Turning() const;

    struct StableView {
        engine::Vec2 screenSize;
        engine::Vec2 farmOffset;
        float pixelsPerUnitPerSide;
    };
    struct TurnedView {
        float zoom;
        engine::Vec2 farmOffset;
    };
    // What a turn back needs of the last turn, which a save keeps so that a turn back after a restart gives
    // what it gives without one.
    struct KeptTurn {
        StableView stable;
        std::optional<TurnedView> turned;
        std::vector<TurnedWindow> windows;
        engine::Vec2 turnedFrom{0};
        std::optional<TurnedView> viewTurnedFrom;
    };
    // None before a first turn and while the screen turns.
    std::optional<KeptTurn> Kept() const;
    // A turn kept on this screen, as a restart finds it, under the view that the save gave back.
    void Resume(KeptTurn turn);
    // The windows as a save left them on a screen of another size or scale, which a start on this one
    // finds: the view and the windows are placed as a turn from that screen places them. Turning to that
    // screen's shape puts them back as the save left them only where it draws at the same scale.
    void TurnFrom(StableView left, bool sameScale);

private:
    void DropCameraMoveDuringTurn();
    void TurnIfDue(engine::Vec2 screenSize, bool geometryPending, bool changing);
    // Commits the turned view as the one to keep.
    void TurnViewAboutCenter(engine::Vec2 screenSize);
    void CaptureStableView(engine::Vec2 screenSize);
    void PlaceTurnedView(engine::Vec2 screenSize);
    bool ViewStandsAsTurned() const;
    // Once the screen has settled, where the player sees it: the windows whose title bars lie past its edge.
    void NoteTitleBarsOutOfSight();

    Workspace& workspace;
    std::optional<StableView> stable;
    std::optional<TurnedView> turned;
    std::vector<TurnedWindow> windowsTurned;
    // The screen that they stood on before the last turn, and the view that they stood under there where a
    // turn had left it: its placement may have zoomed out from the view turned, so as to fit a window across.
    engine::Vec2 windowsTurnedFrom{0};
    std::optional<TurnedView> viewTurnedFrom;
    engine::Vec2 lastFrameScreenSize{0};
    float lastFrameCellScale = 0;
    int turnSettleFramesLeft = 0;
    // As the screen showed them before it turned, which its new shape no longer says: the player saw nothing
    // over them, and a turn brings them into reach out from under the windows in front.
    std::vector<engine::Ref<Window>> titleBarsOutOfSight;
};

} // namespace qeld
