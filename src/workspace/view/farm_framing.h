#pragma once

#include "workspace/view/workspace_view.h"

#include <array>

namespace qeld {

// Chooses the zoom and focus that show the whole farm, alone or with one window.
class FarmFraming {
public:
    // The closest zoom of a framing, per pixel of the screen's shorter side and canvas scale.
    static constexpr float CLOSEST_ZOOM_PER_SIDE = 0.0011f;

    struct Frame {
        float zoom;
        WorkspaceView::Focus focus;
    };

    explicit FarmFraming(Workspace& workspace) : workspace(workspace) {}

    // At once. On a portrait screen a first game gets its onboarding layout instead.
    void CenterCameraOnFarm();
    // Behind the title the controls that a first game's windows keep clear of are hidden, so the framing
    // there leaves the windows to play: called once the game screen shows.
    void KeepFirstWindowsInView();
    // At once, with the whole farm in that part of the screen, in pixels.
    void ShowFarmIn(const engine::Rect& screenRegion);
    // Eases there.
    void RecenterOnFarm();
    // At once, where the framing left the windows too small to read or touch, as over a large farm: the
    // reading zoom, with the drone and "main" in the middle of the free screen as far as both fit, and the
    // drone in it always.
    void ZoomInToReadingZoom();
    // The least zoom at which the framing stays, and to which the view goes out to fit a window across the
    // screen: a little below the reading zoom, where floating windows can be read and touched.
    float LeastReadingZoom() const;

    // The pixels that the HUD and a margin leave of the safe area.
    engine::Rect FarmFreeScreen() const;
    float FarmClosestZoom() const;

    // For WorkspaceView::PanCameraTo. The focus follows a window or a region that moves on the way there.
    Frame FrameFarmAndWindow(Window* window, std::function<engine::Rect()> regionPx, float maxZoom);
    // To within a pixel.
    bool IsFramedAt(float zoom, engine::Vec3 focusLocal) const;
    engine::Rect FarmAndWindowScreenRect(const Window* window) const;

private:
    Frame FrameFarmIn(const engine::Rect& screenRegion) const;
    void JumpTo(const Frame& frame);
    engine::Rect FarmAndWindowBounds(const Window* window) const;
    float FarmAndWindowFitZoom(const Window* window, const engine::Rect& region, float maxZoom);
    engine::Rect CanvasRegionFromViewportCenter(const engine::Rect& px) const;

    Workspace& workspace;
    bool firstWindowsOwed = false;
};

} // namespace qeld
