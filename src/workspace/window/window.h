#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/widget.h"
#include "workspace/window/window_content.h"
#include "workspace/window/window_fullscreen.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeld {

class WindowResizeHandle;
class Workspace;
class WorkspaceBase;

struct ResizeEdges {
    bool horizontalResize = false;
    bool verticalResize = false;

    bool Any() const { return horizontalResize || verticalResize; }
};

// The frame of a floating window: it moves, resizes, minimises, docks, goes fullscreen and closes.
// window_frame.h builds one; what it shows is another component on the same object (window_content.h).
//
// The pivot is the top left corner, so a window grows rightward and downward. A docked window is a child of
// its parent's `dockPosition`, which makes a chain move with its top window.
class Window : public engine::Widget,
               public engine::IPressHandler,
               public engine::IDragHandler,
               public engine::RectWatcher {
public:
    Window() : fullscreen(*this) {}

    // Set by the template.
    bool movable = true;
    bool resizable = true;
    bool minimizable = true;
    bool dockable = true;
    engine::Vec2 minSize{0};
    engine::Vec2 minimizedSize{0};
    // Units of the frame per unit of its header and body (window_face.h); the sizes above include it.
    float contentScale = 1;
    // The width of the band along the right and bottom edges in which a mouse resizes.
    float resizeMargin = 10;
    engine::Ref<engine::RectTransform> dockPosition;
    engine::Ref<engine::Object> minimizeButton;
    // The flexible part of the header, with the name, which gives way as the header narrows.
    engine::Ref<engine::RectTransform> titleBar;
    std::vector<engine::Ref<engine::Object>> disableOnMinimize;
    engine::Ref<WindowResizeHandle> ResizeHandle;

    // Set by the workspace.
    engine::Ref<WorkspaceBase> workspace;
    std::string windowName;

    // Zero along an axis means that the player chose none. Of the automatic size only the height counts.
    // Call UpdateSize after changing either of these, or `minSize`.
    engine::Vec2 playerSetSize{0};
    engine::Vec2 automaticSize{0};
    // How tall a window whose height follows its content may grow where a placement put it, short of what it
    // must leave in sight below, until the player moves or resizes it; zero for no such limit.
    float automaticHeightCap = 0;
    // A least height above the template's that a layout gave the window, which saves keep; zero for none.
    float raisedMinHeight = 0;
    // Its opening found no room for it on the screen and minimised it, and the player has neither moved,
    // sized nor folded it since: the first time the player unfolds it, it takes a place as a new window does.
    bool foldedForRoom = false;
    // The player folded it as it lay fullscreen, before it had a place as a window, and has neither moved nor
    // unfolded it since: the first time the player unfolds it, it takes a place as one that the game folded
    // does, though it makes way for none as those do.
    bool unfoldsAnew = false;
    // The player has moved, sized, folded or unfolded it, or sent it fullscreen, since the game last placed
    // it: a farm that grows under it leaves it where it stands.
    bool placedByPlayer = false;
    // The player folded it, and nothing has folded or unfolded it since: unfolded, it lies clear of the
    // title bars that came to lie in the room that it left.
    bool foldedByPlayer = false;

    engine::Event<bool> OnMinimizeChanged;
    engine::Event<> OnFocused;

    // The component that shows the content, as its class or one of its interfaces; null if it is no `T`.
    template <class T = IWindowContent>
    T* Content() const {
        return Owner().Get<T>();
    }
    // Null on the title screen.
    Workspace* GameWorkspace() const;
    float CurrentZoom() const;
    float HeaderHeight() const { return minimizedSize.y; }
    // How narrow a minimised window's header may be and still show all of its buttons and the start of its
    // name: what a placement folds it to where the screen has no room for it as wide as the window was.
    float LeastHeaderWidth() const;
    // While held, the header's buttons are measured once for each fold rather than at every ask: see
    // HeaderMeasuresHeld.
    void HoldHeaderMeasure(bool held);
    // Its height follows its content: the player has resized none.
    bool FollowsContentHeight() const { return automaticSize.y > 0 && playerSetSize.y < minSize.y; }
    engine::Rect HeaderWorldRect() const;

    void UpdateSize();
    // The player moved, sized, folded or unfolded it, or sent it fullscreen, which a save keeps.
    void NotePlacedByPlayer();
    // Makes the window at least so tall from now on, also after a restart.
    void RaiseMinHeight(float height);
    bool IsMinimized() const { return isMinimized; }
    void SetMinimized(bool minimized);
    // The player's fold and unfold.
    void ToggleMinimize();
    // Brings the whole chain to the front.
    void MoveToFront();
    void Close();

    // The player moves or resizes it now.
    bool IsDragged() const { return dragPointerId.has_value(); }
    // The edges within `resizeMargin` of the point, or those being dragged.
    ResizeEdges ResizeEdgesAt(engine::Vec2 screenPoint) const;
    bool IsPointerOnResizeHandle() const;
    void BeginResize();
    void ApplyResize(engine::Vec2 screenDelta, ResizeEdges edges);
    // A size that was dragged down to the minimum counts as none chosen again.
    void EndResize();

    // Docks this window, with the chain below it, under `other`. What hung there moves to the chain's end.
    void DockOnto(Window* other);
    // The window stays where it is on the screen and keeps the chain below it.
    void Undock();
    Window* DockedParent() const { return dockedParent.Get(); }
    Window* DockedChild() const;
    Window& LeastDockedChild();
    Window& HighestDockedParent();

    bool IsFullscreen() const { return fullscreen.IsActive(); }
    void EnterFullscreen() { fullscreen.Enter(); }
    void OpenFullscreen() { fullscreen.EnterOnOpening(); }
    void ExitFullscreen() { fullscreen.Exit(); }
    void ExitFullscreenReleasingFocus() { fullscreen.ExitReleasingFocus(); }
    void ToggleFullscreen() { IsFullscreen() ? ExitFullscreenReleasingFocus() : EnterFullscreen(); }
    void ApplyFullscreenRect(int keyboardPx) { fullscreen.ApplyRect(keyboardPx); }
    WindowFullscreen fullscreen;

    static Window* ActiveFullscreenWindow();
    // The same, but only while it is shown.
    static Window* CoveringFullscreenWindow();
    // How much of the screen's bottom a keyboard covers.
    static int CurrentKeyboardPx();

    // What a save records: for a fullscreen window, the place that it will return to.
    engine::Vec2 SaveAnchoredPosition() const;
    // Whether the window stands, or goes back to, where it was put; not one that opened fullscreen.
    bool HasAPlace() const { return fullscreen.ReturnsToAPlace(); }
    Window* SaveDockedParent() const;

    // Its place or its parent changed: the workspace counts it for the saves.
    void OnRectMoved() override;

    void OnPointerDown(engine::PointerEvent& event) override;
    // A title bar let go where it was taken, as by a drag too short to move it, is a drop where it stands.
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class WindowFullscreen;

    // Where the player's unfold found no room and the window stays folded, its unfold button tells why.
    void SayWhyItStaysFolded(Workspace& game);
    bool OwnsDrag(const engine::PointerEvent& event) const;
    void CancelDrag();
    void SetBlocksRays(bool blocks);
    void ReleaseResizingWindow();
    void HangUnder(Window& parent);
    // Docks it where the player dropped it on `other`, unless that would hang its title bar out of reach
    // behind another window.
    void DockOntoInReach(Window* other);
    // Whether `other` is this window or somewhere in the chain below it.
    bool HangsAbove(const Window& other) const;
    // Tells the workspace when what a save keeps of the frame, besides its place, differs from what it was
    // told.
    void NoteKeptChanges();
    // What the header's buttons and its title bar's ask for across, in the header's units.
    std::optional<float> HeaderButtonsWidth() const;

    bool isMinimized = false;
    engine::Ref<Window> dockedParent;
    std::optional<int> dragPointerId;
    ResizeEdges draggedEdges;
    struct Kept {
        engine::Vec2 playerSetSize{0};
        float minimizedWidth = 0;
        float raisedMinHeight = 0;
        bool minimized = false;
        bool placedByPlayer = false;

        bool operator==(const Kept&) const = default;
    };
    Kept told;
    bool headerMeasureHeld = false;
    // By fold: unfolded, then folded.
    mutable std::array<std::optional<float>, 2> heldButtonsWidths;
};

// Holds the headers' measure of the windows for as long as it lives, over one placement of them. A placement
// moves, sizes and folds windows, and adds, hides or resizes none of their buttons; of that, only a fold
// changes which parts of a header take room (a folded page's share for its name), and no width of the header
// changes what its buttons ask for across. So each header's least width is measured once for each fold, not
// at every one of the many asks of a crowded placement. A fullscreen window measures afresh, as its header
// may change.
class HeaderMeasuresHeld {
public:
    explicit HeaderMeasuresHeld(std::span<const engine::Ref<Window>> windows);
    ~HeaderMeasuresHeld();
    HeaderMeasuresHeld(const HeaderMeasuresHeld&) = delete;
    HeaderMeasuresHeld& operator=(const HeaderMeasuresHeld&) = delete;

private:
    std::vector<engine::Ref<Window>> windows;
};

} // namespace qeld
