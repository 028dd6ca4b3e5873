/*
 * Fades in a button once the view has rested with nothing in sight, and sends the view back to the
 * farm when it is pressed. Each LateUpdate first watches the view and ticks the motion, then
 * places the button if any of it shows, and last copies the fade to the canvas group. Without a
 * bottom bar, with the workspace inactive or with the keyboard up, all of this is dropped and the
 * watch starts over later.
 */
#include "workspace/hud/bar/recenter_view.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/view/in_view.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// A view that changes no more than this in a frame counts as still.
constexpr float STILL_PIXELS = 0.5f;
// A share of the last zoom, not an absolute step: at a zoom of 2 a change of up to 0.002 counts as
// still.
constexpr float STILL_ZOOM = 0.001f;

// Canvas units between the button and what it stands on.
constexpr float CLEARANCE = 24;

} // namespace

RecenterView& RecenterView::Attach(engine::Node buttonRow, Workspace& workspace) {
    const engine::Node area = engine::Node(*buttonRow.GetRect().ParentRect()).Child("RecenterView");
    area.GetObject().SetSiblingIndex(buttonRow.GetObject().SiblingIndex());
    return area.Stretch().With<engine::CanvasGroup>().Add<RecenterView>(workspace);
}

void RecenterView::OnCreated() {
    button = &AddTextButton(engine::Node(*this).Child("Recenter"), "recenter_view", ButtonLook::Primary);
    ButtonRow::ExtendReach(*button);
    Keep(button->onClick.Subscribe([this] { Press(); }));
    // The motion starts at 0, so this makes the new button invisible and untouchable from the
    // start.
    ShowFade();
}

void RecenterView::LateUpdate() {
    const PortraitBottomBar* bar = workspace.hudCover.BottomBar();
    if (!bar || !workspace.IsActiveAndEnabled() || workspace.hudCover.KeyboardUp())
        return HideNow();
    Watch();
    if (motion.Shown() > 0)
        Place(*bar);
    ShowFade();
}

// Looking for something in view is costly, so it happens once each time the view comes to rest.
void RecenterView::Watch() {
    const bool moving = ViewMoved() || workspace.view.IsPanningCamera();
    if (moving) {
        // An empty value differs from any window count, which forces a new lookup on the first
        // still frame. A window that opens or closes while the view rests changes the count and
        // has the same effect.
        windowsRead.reset();
    } else if (windowsRead != workspace.OpenWindowCount()) {
        anythingInView = AnythingInView(workspace);
        windowsRead = workspace.OpenWindowCount();
    }
    const ITutorialOverlay* tutorial = workspace.overlays.tutorial;
    const bool covered = IsOpen(workspace.overlays.researchMenu) || Window::CoveringFullscreenWindow() ||
                         (tutorial && tutorial->BlocksPanning());
    motion.Tick(engine::Time::UnscaledDeltaTime(), !covered && !anythingInView, moving);
}

bool RecenterView::ViewMoved() {
    const engine::Vec3 view = ViewPlace(workspace);
    // The view is stored on every call, so the comparison is with the frame before. After a reset
    // there is nothing to compare with, and the view counts as still.
    const std::optional<engine::Vec3> last = std::exchange(lastView, view);
    return last && (glm::distance(engine::Vec2(view), engine::Vec2(*last)) > STILL_PIXELS ||
                    std::abs(view.z - last->z) > last->z * STILL_ZOOM);
}

void RecenterView::Place(const PortraitBottomBar& bar) const {
    const std::optional<ExecutionBarRest> rest = bar.Rest();
    if (!rest)
        return;
    // The button rides on the execution bar as it slides: with the hide line at 100, the bar's top
    // at 170 and a share of 0.5 it stands on 135.
    float standsOn = engine::Lerp(rest->hideLine, rest->rect.max.y, workspace.hudCover.ExecutionBarShown());
    if (const ISearchBox* search = workspace.overlays.searchBox; IsOpen(search) && !bar.IsLandscape())
        standsOn = std::max(standsOn, search->ScreenRect().max.y);

    const BarMetrics& metrics = bar.Metrics();
    // The clearance is converted from canvas units to pixels, like the rest of the sum.
    const float bottom = std::max(standsOn + CLEARANCE * GetRect().WorldScale().y, metrics.Bottom());
    const engine::Vec2 size(rest->rect.Width(), BAR_HEIGHT * metrics.rowScale);
    button->GetRect().PlaceOnScreen(engine::Rect::FromSize({rest->rect.min.x, bottom}, size),
                                    metrics.rowScale);
}

void RecenterView::ShowFade() const {
    engine::CanvasGroup& group = *Owner().Get<engine::CanvasGroup>();
    group.SetAlpha(motion.Shown());
    group.blocksRays = motion.Pressable();
}

void RecenterView::HideNow() {
    motion.HideNow();
    // A forgotten view keeps a jump made in the meantime from counting as movement, and the
    // forgotten count makes the next Watch look again.
    lastView.reset();
    windowsRead.reset();
    ShowFade();
}

void RecenterView::Press() {
    // This must come before ShowFade, which then stops touches at once while the button is still
    // fading out.
    motion.Pressed();
    ShowFade();
    workspace.framing.RecenterOnFarm();
}

} // namespace qeld
