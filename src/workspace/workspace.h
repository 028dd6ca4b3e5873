#pragma once

#include "workspace/hud/hud_cover.h"
#include "workspace/overlays.h"
#include "workspace/view/farm_framing.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/view/view_keeper.h"
#include "workspace/workspace_base.h"

#include <limits>

namespace qeld {

class ContainerScaler;
class MainSim;
namespace placement {
struct ViewSeen;
} // namespace placement
class PinchAwareScrollRect;

// The parts of the game screen that a Workspace moves; workspace_scene.h builds them.
struct WorkspaceParts {
    // Scaled by the zoom.
    engine::RectTransform& zoomContainer;
    // Its child: it pans, and holds the windows.
    engine::RectTransform& container;
    // Marks the farm's place among the windows. Saves hold window positions relative to it.
    engine::RectTransform& farmPosition;
    PinchAwareScrollRect& scrollRect;
    // Shown behind a fullscreen window.
    engine::Image& editFullscreenBackgroundFill;
};

// How much of the screen the HUD takes, in canvas units. The HUD keeps it current.
struct HudHeights {
    // At the bottom of a portrait screen.
    float portraitStack = 0;
    bool hasPortraitBar = false;
    // At the top.
    float resourceStrip = 0;
};

// The game screen: a zoomable layer over the farm, on which code and documentation windows float.
// Its object is inactive while the game menu or the research screen is open.
class Workspace : public WorkspaceBase {
public:
    Workspace(const WorkspaceParts& parts, CameraController& camera, MainSim& sim);

    // The player's farm, which the windows and the HUD over it show and run.
    MainSim& sim;
    engine::RectTransform& zoomContainer;
    engine::RectTransform& farmPosition;
    PinchAwareScrollRect& scrollRect;

    WorkspaceView view;
    FarmFraming framing;
    OnboardingLayout onboarding;

    // Filled in as the game scene is put together.
    WindowTemplate codeWinTemplate;
    WindowTemplate docWinTemplate;
    Overlays overlays;
    HudHeights hud;
    HudCover hudCover;
    // The fixed controls: hidden behind a fullscreen window, and kept clear of when a page opens.
    std::vector<engine::Ref<engine::Object>> editFullscreenHideTargets;

    // Raised when what a tooltip points at has just been replaced.
    engine::Event<> tooltipOutdated;

    // The code window that was pressed, run or stepped last. Undo and redo act on it.
    engine::Ref<Window> activeWindow;
    // While a placement's `RoomUnderTheStrip` lives: the rooms for the windows reach up under the resource
    // strip, beside its items.
    bool roomUnderTheStrip = false;
    // While a placement's `ViewHeldStill` lives: what the camera draws of the drone and the farm, worked out
    // once.
    placement::ViewSeen* viewSeen = nullptr;
    // Unscaled time.
    double lastFullscreenExitTime = -std::numeric_limits<double>::infinity();

    // Null, and logged, when that name is open in any letter case.
    Window* OpenCodeWindow(std::string fileName, std::u16string_view code, engine::Vec2 offset,
                           engine::Vec2 size = {});
    // An empty one in view and clear of the other title bars, named "f0", "f1" and so on.
    Window& AddNewWindow();

    // Where fullscreen is asked for but the device edits in floating windows, the page is placed in view.
    Window& OpenDocsWindow(std::string windowName, std::string_view docsPage, engine::Vec2 offset,
                           engine::Vec2 size = {}, bool openFullscreen = false);
    Window& AddNewDocsWindow(std::string_view doc, engine::Vec2 offset = {}, bool openFullscreen = false);
    void CallAddNewDocsWindow();
    // Follows a link from anywhere: closes the research screen and shows the page.
    Window& OpenAndGoTo(std::string_view doc);

    void Undo();
    void Redo();
    bool CanRedo() const;

    // While Alt is held the pointer reaches the farm through the windows.
    static bool InputIgnoreWindows();
    // The wheel: scrolls the window under the pointer, or else zooms.
    void Scroll(float scroll, float zoom);

    // The windows stand as a save left them: what the player had left under the resource strip stays there
    // as it shows again.
    void WindowsStandAsSaved();
    // The windows stand as a turn of the screen placed them, which made way for the resource strip where the
    // new shape puts it: those `leftUnder` it, as the player had them on this screen, stay there.
    void WindowsStandAsTurned(std::vector<engine::Ref<Window>> leftUnder);
    // The last turn of the screen, as a turn back needs it, for a save to keep; and one that a save kept on
    // this screen, once its view is back.
    std::optional<ViewKeeper::KeptTurn> KeptTurn() const { return viewKeeper.Kept(); }
    void ResumeTurn(ViewKeeper::KeptTurn turn) { viewKeeper.Resume(std::move(turn)); }
    // The windows and the view that a save left on another screen, placed for this one as a turn would.
    void TurnFrom(ViewKeeper::StableView left, bool sameScale) { viewKeeper.TurnFrom(left, sameScale); }

    void SetEditFullscreenUIHidden(bool hidden);
    void SetEditFullscreenBackgroundFill(bool visible);

    // The container is measured before the next frame, or now if it has been marked.
    void MarkContainerDirty() { containerDirty = true; }
    void RefreshContainer();
    ContainerScaler& Scaler() const;

    float ZoomFactor() const override { return view.ZoomFactor(); }
    void OnWindowRectChanged(Window&) override {
        MarkContainerDirty();
        NoteLayoutChanged();
    }
    void OnWindowDropped(Window& window) override;
    void RemoveWindow(Window& window) override;
    bool IsValidFileName(std::string_view fileName) const override;

protected:
    WorkspaceCursor GetCursorForHoveredWindow(Window& window) const override;
    void OnCreated() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void ApplyViewportSliding();
    void KeepGrownFarmClear();
    void FitCodeOnceTheViewRests();

    engine::Image& editFullscreenBackgroundFill;
    ViewKeeper viewKeeper;
    bool containerDirty = false;
    // As last seen, so that the windows make way when it grows.
    engine::Vec2i farmSize{0};
    // The resource strip's items on the screen as last shown, the screen's size then and the windows whose
    // title bars they covered, so that the windows make way when they fill it: hidden behind a fullscreen
    // window, it keeps them.
    std::optional<engine::Rect> stripItems;
    engine::Vec2 stripScreen{0};
    std::vector<engine::Ref<Window>> underTheStrip;
    bool stripFindsSavedPlaces = false;
    bool stripFollowsTurn = false;
    // The window that a move of the view by the game brought into view in the last frame.
    engine::Ref<Window> windowFollowed;
    int pendingGeometryRefreshFrames = 0;
    struct StillView {
        float zoom = 0;
        engine::Vec2 farmOffset{0};
        engine::Vec2 screenSize{0};
        bool operator==(const StillView&) const = default;
    };
    StillView lastView;
    bool viewSettling = false;
    engine::Subscription optionChanged;
    engine::Subscription geometryChanged;
};

} // namespace qeld
