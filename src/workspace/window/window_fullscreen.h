#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/rect_transform.h"

#include <optional>

namespace qeld {

class ColoredButton;
class FullscreenLayer;
class Window;
class Workspace;

// How deep a rounded screen corner cuts into the line that lies `fromTop` pixels below the top edge.
float CornerIntrusionPx(float radius, float fromTop);

// The part of the screen that a fullscreen window fills: the safe area, clear of the display's rounded top
// corners (left and right radius) and above the keyboard.
engine::Rect FullscreenArea(engine::Vec2 screenSize, const engine::Rect& safeArea, engine::Vec2 cornerRadii,
                            float keyboardPx);

// Takes one Window fullscreen and back to where it was. At most one window is fullscreen, and only in the
// game's workspace. Use it through the Window's methods.
class WindowFullscreen {
public:
    explicit WindowFullscreen(Window& window) : window(window) {}

    // The header's button, whose icon and tooltip follow the state.
    engine::Ref<ColoredButton> button;

    bool IsActive() const { return snapshot.has_value(); }
    void Enter();
    // Goes fullscreen as the window opens, before it has a floating place of its own: on leaving, it is
    // placed as a new window is.
    void EnterOnOpening();
    void Exit();
    void ExitReleasingFocus();
    // Does nothing unless one of its inputs changed.
    void ApplyRect(int keyboardPx);

    // Where the window will return to; only while active.
    engine::Vec2 WindowedPosition() const;
    // False while a window that opened fullscreen waits for its first place.
    bool ReturnsToAPlace() const { return !snapshot || snapshot->placed; }
    Window* WindowedDockedParent() const { return snapshot->dockedParent.Get(); }
    // Where among the windows' container it goes back in the drawing order; only while active.
    int WindowedSiblingIndex() const { return snapshot->siblingIndex; }

private:
    struct Snapshot {
        int siblingIndex;
        engine::Vec2 size;
        // From the farm's marker, because the container may be measured and centred anew meanwhile.
        engine::Vec2 positionFromFarm;
        engine::Ref<Window> dockedParent;
        // False for a window that opened fullscreen: where it was opened is no place the player chose.
        bool placed;
    };
    struct RectInputs {
        int keyboardPx;
        float viewportWidth;
        float pixelsPerUnit;
        engine::Rect safeArea;
        engine::Vec2 screenSize;

        bool operator==(const RectInputs&) const = default;
    };

    void Enter(bool placed);
    bool IsNestedInContent() const;
    void MoveIntoLayer(Workspace& workspace);
    void ReturnTo(const Snapshot& place, Workspace& workspace);
    void ShowState();

    Window& window;
    std::optional<Snapshot> snapshot;
    engine::Ref<FullscreenLayer> layer;
    std::optional<RectInputs> lastApplied;
};

} // namespace qeld
