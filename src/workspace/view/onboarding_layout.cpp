/*
 * Stacks two windows around the farm, one above and one below, and picks the zoom and camera
 * position that show the whole stack. Begin stores the windows, and each framing then sizes them,
 * sets the zoom, places them against the farm's bounds and centres the result. That order matters,
 * since each step measures what the one before it changed. A single window can also be hung below
 * the farm, or both merely pulled into view.
 */
#include "workspace/view/onboarding_layout.h"

#include "sim/runners/main_sim.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float ONBOARDING_CLEARANCE_SIDE_CELLS = 0.75f;
constexpr float ONBOARDING_CLEARANCE_ABOVE_CELLS = 1;
constexpr float ONBOARDING_WINDOW_GAP = 20;
// A share of the safe width, on each side.
constexpr float ONBOARDING_SIDE_MARGIN = 0.02f;
constexpr float ONBOARDING_TOP_MARGIN = 40;
constexpr float ONBOARDING_MAX_ZOOM = 1.75f;
constexpr float ONBOARDING_CODE_MIN_HEIGHT = 250;

bool CanBeLaidOut(const Window* window) {
    return window && !window->Owner().IsDestroyed() && !window->IsFullscreen() && !window->IsMinimized();
}

void MakeRoomForCode(Window& window) {
    window.RaiseMinHeight(ONBOARDING_CODE_MIN_HEIGHT);
    window.UpdateSize();
}

// Takes the centre across and the top edge, y upward, while the anchored position is the upper
// left corner: a window 300 wide centred on 100 goes to x = -50.
void PlaceWindow(Window& window, float centerX, float top) {
    window.Undock();
    window.GetRect().SetAnchoredPosition({centerX - window.GetRect().Size().x / 2, top});
    window.workspace->OnWindowRectChanged(window);
}

} // namespace

Rect WindowContainerRect(const Window& window) {
    return window.GetRect().RectIn(window.workspace->container);
}

void OnboardingLayout::BeginOnboardingLayout(Window* docsWindow, Window* codeWindow, bool asTitlePage) {
    docs = docsWindow;
    code = codeWindow;
    onboardingAsTitlePage = asTitlePage;
}

bool OnboardingLayout::TryFrameOnboardingLayout() {
    // Remembered even when the framing then fails, so a later title page can still use the height
    // from before the bar showed.
    if (!workspace.hud.hasPortraitBar)
        titlePageBarHeight = workspace.hud.portraitStack;
    if (!CanBeLaidOut(docs) || !CanBeLaidOut(code))
        return false;

    MakeRoomForCode(*code);
    // The code window's size must be settled first, as the docs window copies its width.
    docs->playerSetSize.x = code->GetRect().Size().x;
    docs->UpdateSize();

    // A remembered height of 0 counts too: the test is whether one was stored.
    const float barHeight =
        onboardingAsTitlePage && titlePageBarHeight ? *titlePageBarHeight : workspace.hud.portraitStack;
    workspace.view.SetZoom(FittingZoom(barHeight));

    const Rect farm = OnboardingFarmBounds();
    // The docs window's own height is added because its top is what gets placed; its bottom then
    // lies one gap above the farm.
    PlaceWindow(*docs, farm.Center().x, farm.max.y + ONBOARDING_WINDOW_GAP + docs->GetRect().Size().y);
    PlaceWindow(*code, farm.Center().x, farm.min.y - ONBOARDING_WINDOW_GAP);
    workspace.RefreshContainer();
    CenterStack(barHeight);
    return true;
}

void OnboardingLayout::KeepInView() {
    // Each window is tested alone, so one that is gone does not keep the other from being moved.
    for (Window* window : {docs.Get(), code.Get()}) {
        if (CanBeLaidOut(window))
            FitWindowInView(workspace, *window);
    }
}

float OnboardingLayout::FittingZoom(float barHeight) const {
    const Vec2 farm = OnboardingFarmBounds().Size();
    const Vec2 docsSize = docs->GetRect().Size();
    const Vec2 codeSize = code->GetRect().Size();
    const Vec2 stack(std::max({farm.x, docsSize.x, codeSize.x}),
                     farm.y + docsSize.y + codeSize.y + 2 * ONBOARDING_WINDOW_GAP);

    const Vec2 safe = ScreenSafeArea().Size() / workspace.view.CanvasScale();
    const Vec2 room(safe.x * (1 - 2 * ONBOARDING_SIDE_MARGIN), safe.y - barHeight - ONBOARDING_TOP_MARGIN);
    // The tighter axis decides: room of 384 by 700 for a stack of 300 by 1000 gives min(1.28, 0.7)
    // = 0.7, before the limits.
    return std::clamp(std::min(room.x / stack.x, room.y / stack.y), WorkspaceView::MIN_ZOOM,
                      ONBOARDING_MAX_ZOOM);
}

void OnboardingLayout::CenterStack(float barHeight) {
    const Rect stack =
        OnboardingFarmBounds().Union(WindowContainerRect(*docs)).Union(WindowContainerRect(*code));
    const float safeCenter =
        (ScreenSafeArea().Center().y - ScreenSize().y / 2) / workspace.view.CanvasScale();
    // The bar takes room at the bottom and the margin at the top, so the centre moves by half
    // their difference: a bar of 100 against 40 raises it by 30.
    const float roomCenter = safeCenter + (barHeight - ONBOARDING_TOP_MARGIN) / 2;
    workspace.view.JumpTo(Vec2(0, roomCenter / workspace.ZoomFactor()) - stack.Center());
}

void OnboardingLayout::PlaceBelowFarm(Window& window, bool overDirt) {
    MakeRoomForCode(window);
    const Rect farm = OnboardingFarmBounds(overDirt ? 0 : ONBOARDING_CLEARANCE_BELOW_CELLS);
    PlaceWindow(window, farm.Center().x, farm.min.y - ONBOARDING_WINDOW_GAP);
}

// `overDirt` must match the value given to PlaceBelowFarm, or the expected top is off by the
// clearance below.
bool OnboardingLayout::HangsBelowFarm(const Window& window, bool overDirt) const {
    const Rect farm = OnboardingFarmBounds(overDirt ? 0 : ONBOARDING_CLEARANCE_BELOW_CELLS);
    const Rect rect = WindowContainerRect(window);
    return std::abs(rect.Center().x - farm.Center().x) < 1 &&
           std::abs(rect.max.y - (farm.min.y - ONBOARDING_WINDOW_GAP)) < 1;
}

Rect OnboardingLayout::OnboardingFarmBounds(float belowCells) const {
    const engine::Vec2i size = workspace.sim.GetWorldSize();
    const Rect farm = workspace.view.FarmFootprintInContainer(size);

    // A world without columns counts as one, which avoids dividing by zero. Four columns across
    // 200 units make a cell of 50, so the sides gain 37.5 each and the top 50.
    const float cell = farm.Width() / static_cast<float>(std::max(size.x, 1));
    return {farm.min - Vec2(ONBOARDING_CLEARANCE_SIDE_CELLS, belowCells) * cell,
            farm.max + Vec2(ONBOARDING_CLEARANCE_SIDE_CELLS, ONBOARDING_CLEARANCE_ABOVE_CELLS) * cell};
}

} // namespace qeld
