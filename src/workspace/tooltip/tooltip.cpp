/*
 * Decides whose tooltip shows, when it appears and when it goes. Retarget swaps the target and
 * clears what belonged to the old one, UpdateTooltip fetches the new info, ScheduleTooltip waits
 * out its delay, and SetTooltip fills the panel. A fresh panel stays hidden until Settle, called
 * from LateUpdate, finds its size stable. The farm comes in through SetTooltipImmediate, which
 * bypasses the handler and the delay. All these paths share one target and one info, so the order
 * in which they are cleared and set matters.
 */
#include "workspace/tooltip/tooltip.h"

#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"
#include "platform/platform_manager.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "ui/sound/ui_sounds.h"
#include "ui/widgets/templates.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using InputModule = CustomStandaloneInputModule;

// Over everything on the game screen. A target in a menu lifts it further.
constexpr int TOOLTIP_ORDER = 900;
constexpr int MAX_SIZE_SETTLE_FRAMES = 10;
constexpr double CLOSED_DOCS_GRACE_SECONDS = 0.25;

} // namespace

Tooltip& Tooltip::AddTo(engine::Object& scene, Workspace& workspace, const AddTooltipText& addText) {
    const engine::Node canvas = AddGameplayCanvas(scene, "TooltipCanvas", TOOLTIP_ORDER);
    Tooltip& tooltip = canvas.Add<Tooltip>(canvas, workspace, addText);
    workspace.overlays.tooltip = tooltip;
    return tooltip;
}

Tooltip::Tooltip(engine::Node canvas, Workspace& workspace, const AddTooltipText& addText)
    : workspace(workspace),
      panel(canvas, workspace.hudCover, [this] { return Info(); }, [this] { OpenDocs(); }, addText) {}

void Tooltip::OnCreated() {
    Keep(workspace.tooltipOutdated.Subscribe([this] { DismissTooltip(); }));
    Keep(InputModule::OnInputSourceChanged.Subscribe([this](InputSource) { RefreshButtons(); }));
}

void Tooltip::Update() {
    if (target.IsGone())
        DismissTooltip();
    pointers.Update();
}

void Tooltip::LateUpdate() {
    // A tap that has pressed a button has been felt already.
    const TouchController* touch = TouchController::Inst();
    const std::int64_t pressFelt = touch ? touch->LastPressFeltFrame() : -1;
    // The flag is cleared either way. For a touch that began in frame 120, a press felt in frame
    // 120 or later silences the tap, while one felt in frame 80 belongs to an earlier touch and
    // does not.
    if (std::exchange(tapHapticPending, false) && pressFelt < pointers.TouchBeganFrame())
        UIHaptics::TapTooltip();

    // Asked again because the target may have been hidden or destroyed since Update.
    if (target.IsGone())
        DismissTooltip();
    if (!info || !(settling || panel.IsVisible()))
        return;
    // Comes before Settle, which measures the size that this call has just laid out.
    panel.UpdatePosition(*info, target, staying);
    if (settling)
        Settle();
}

void Tooltip::Settle() {
    const engine::Vec2 size = panel.container.Size();
    // The first pass has nothing to compare with and is never stable. Heights of 0, 80 and 80 at
    // one width show the panel on the third pass, and the tenth pass shows it whatever its size.
    const bool stable = std::exchange(settling->lastMeasuredSize, size) == size && size.y > 0;
    if (stable || ++settling->frames >= MAX_SIZE_SETTLE_FRAMES) {
        settling.reset();
        panel.SetVisible(true);
    }
}

bool Tooltip::IsInsideTooltip(const engine::Object* object) const {
    return object && object->IsInside(panel.container.Owner());
}

bool Tooltip::HoldsSelection() const {
    return IsInsideTooltip(engine::EventSystem::Inst()->Selected());
}

engine::Object* Tooltip::HoveredObject() const {
    return TooltipAccessor::OfHit(engine::EventSystem::Inst()->HoveredObject()).Target();
}

void Tooltip::ShowTapTooltip(engine::Object& newTarget) {
    // An unchanged target is not retargeted, so its handler is not told that the tooltip has gone,
    // and hapticGiven prevents a second buzz.
    if (CurrentTarget() != &newTarget)
        Retarget(TooltipAccessor(&newTarget));
    pointers.EndTouchHover();
    staying = true;
    UpdateTooltip();
}

void Tooltip::DismissTooltip() {
    Retarget({});
    staying = false;
    pointers.EndTouchHover();
}

void Tooltip::UpdateHoverTarget(const TooltipAccessor& hovered) {
    if (hovered.Target() == CurrentTarget())
        return;
    // Has to precede Retarget, which hides the panel and clears the info that this looks at.
    NoteClosingDocs();
    Retarget(hovered);
    UpdateTooltip();
}

void Tooltip::Retarget(const TooltipAccessor& newTarget) {
    // The new target is already in place when the old handler hears that its tooltip has gone.
    std::exchange(target, newTarget).TooltipGone();
    CancelShowing();
    panel.Clear();
    info.reset();
    hapticGiven = false;
}

void Tooltip::CancelShowing() {
    delayedShow.Stop();
    settling.reset();
}

void Tooltip::UpdateTooltip() {
    // Read before Clear hides the panel, so that a refresh can replace a visible tooltip without
    // settling again.
    const bool wasVisible = panel.IsVisible();
    CancelShowing();
    panel.Clear();
    // The handler may keep this callback longer than the tooltip lives, hence the checked
    // reference.
    info = target.GetTooltipInfo([self = engine::Ref(this)] {
        if (self)
            self->UpdateTooltip();
    });
    if (info && (staying || CurrentTarget() != pressCancelledTarget))
        ScheduleTooltip(wasVisible);
}

void Tooltip::ScheduleTooltip(bool wasVisible) {
    // Noted now because the finger may be up when the delay ends. ShowAfterDelay accepts a touch
    // at either moment.
    const bool byTouch = pointers.ByTouch();
    if (info->delay > 0)
        delayedShow = TimerManager::StartTimer([this, byTouch] { ShowAfterDelay(byTouch); }, info->delay);
    else if (SetTooltip(wasVisible) && byTouch)
        ShowHaptic(Haptic::Tap);
}

void Tooltip::ShowAfterDelay(bool byTouch) {
    if (!SetTooltip(false) || !(byTouch || pointers.ByTouch()))
        return;
    ShowHaptic(staying ? Haptic::Tap : Haptic::HeldPress);
    // The finger rested there to read, so lifting it presses nothing.
    if (!staying)
        InputModule::WithholdClickFromPressOn(*CurrentTarget());
}

// Answers whether the tooltip is new. One that replaces a visible tooltip does not wait to settle, which
// would make it blink.
bool Tooltip::SetTooltip(bool wasVisible) {
    if (!info || target.IsGone())
        return false;
    if (info->text.empty()) {
        CloseTooltip();
        return false;
    }
    const bool wasHidden = !panel.IsVisible();
    panel.SortInFrontOf(*CurrentTarget());
    panel.SetText(info->text);
    RefreshButtons();

    const bool showsAtOnce = wasVisible && !info->pinnedToPoint;
    panel.SetVisible(showsAtOnce);
    // UpdateTooltip has cleared the panel by now, so its refresh counts as new. A farm text that
    // changes in a visible panel does not.
    if (showsAtOnce)
        return wasHidden;
    if (settling)
        return false;
    settling = Settling{};
    return true;
}

void Tooltip::RefreshButtons() {
    if (info)
        panel.RefreshButtons(*info, staying || InputModule::UsesTouch());
}

void Tooltip::ShowHaptic(Haptic haptic) {
    // One haptic for each targeting, as only Retarget lowers the flag. A tap's haptic waits for
    // LateUpdate, which knows whether a button was felt instead.
    if (std::exchange(hapticGiven, true))
        return;
    if (haptic == Haptic::HeldPress)
        UIHaptics::HeldPressTooltip();
    else
        tapHapticPending = true;
}

void Tooltip::CancelHoverTooltipOnPress(engine::Object* pressed) {
    if (!pressed || pressed != CurrentTarget() || staying || IsImmediateTooltip())
        return;
    // Has to precede CloseTooltip, since only the docs of a visible panel are noted. The target
    // stays, so UpdateHoverTarget sees no change and does not reopen it.
    NoteClosingDocs();
    CloseTooltip();
    CancelShowing();
    pressCancelledTarget = pressed;
}

void Tooltip::ReleasePressCancel(const engine::Object& pressed) {
    if (pressCancelledTarget == &pressed)
        pressCancelledTarget = nullptr;
}

void Tooltip::KeepDocumentationOnLongPress(engine::Object* pressed) {
    if (!PlatformManager::IsMobile() || staying || !IsDocumentation() || !pressed ||
        pressed != CurrentTarget())
        return;
    pressCancelledTarget = nullptr;
    ShowTapTooltip(*pressed);
    // The handler may have no tooltip to give this time. Then nothing is left staying and the
    // click is not withheld.
    if (info)
        InputModule::WithholdClickFromPressOn(*pressed);
    else
        DismissTooltip();
}

void Tooltip::ReplaceStayingWithHover(engine::Object& newTarget) {
    if (!DocumentationStays() || InputModule::UsesTouch())
        return;
    // Retarget leaves the staying flag alone, so without this the hovered word's tooltip would
    // stay too.
    DismissTooltip();
    UpdateHoverTarget(TooltipAccessor(&newTarget));
}

void Tooltip::OpenDocs() {
    // A copy, because opening a page dismisses the tooltip.
    if (const std::string page = info ? info->docs : ""; !page.empty())
        workspace.OpenAndGoTo(page);
    if (staying || InputModule::UsesTouch())
        DismissTooltip();
}

void Tooltip::NoteClosingDocs() {
    if (!ShowsDocs())
        return;
    closedDocsTarget = CurrentTarget();
    closedDocsTime = engine::Time::UnscaledNow();
}

bool Tooltip::SecondaryClickOpensDocs(engine::Vec2 screenPosition) const {
    // A tooltip closed 0.2 seconds ago still claims a click on its target, but not after 0.3
    // seconds. The null check keeps a click on nothing from matching when no target is noted.
    const bool justClosed =
        closedDocsTarget && engine::Time::UnscaledNow() - closedDocsTime <= CLOSED_DOCS_GRACE_SECONDS;
    return ShowsDocs() || (justClosed && TooltipAccessor::At(screenPosition).Target() == closedDocsTarget);
}

bool Tooltip::IsImmediateTooltip() const {
    return CurrentTarget() == &workspace.container.Owner();
}

bool Tooltip::CanShowTooltipImmediate() const {
    return IsActiveAndEnabled() && (!CurrentTarget() || IsImmediateTooltip());
}

bool Tooltip::SetTooltipImmediate(std::optional<TooltipInfo> farmInfo) {
    if (!farmInfo && IsImmediateTooltip())
        DismissTooltip();
    if (!farmInfo || !CanShowTooltipImmediate())
        return false;

    // The farm hands in its tooltip repeatedly. Equal text only renews the info, such as its
    // position, and leaves the panel as it is.
    const bool sameText = info && info->text == farmInfo->text;
    info = std::move(farmInfo);
    if (sameText)
        return false;
    // Set directly, because Retarget would clear the info that was just stored.
    target = TooltipAccessor(&workspace.container.Owner());
    const bool isNew = SetTooltip(panel.IsVisible());
    if (isNew && InputModule::UsesTouch())
        ShowHaptic(Haptic::Tap);
    return isNew;
}

} // namespace qeld
