/*
 * Builds the backdrop, safe area and frame of a view and runs its opening and closing. OpenView
 * and Close set `open`, tell the WindowStack and show or hide through the canvas group, so a
 * closed view's object stays active. Update handles the back key and keeps an open view placed.
 * OnCreated has to come first, as it sets the references the others use.
 */
#include "ui/panels/stacked_view.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/events/event_system.h"
#include "ui/input/game_input.h"
#include "ui/panels/window_stack.h"
#include "ui/scale/safe_area.h"

namespace qeld {

using namespace engine;

void StackedView::OnCreated() {
    const Node root(*this);
    shapeScaler = Owner().Get<ShapeCanvasScaler>();
    group = &root.Add<CanvasGroup>();
    // A group further up, such as one that hides the menu, then cannot fade this view or stop its
    // input.
    group->SetIgnoreParentGroups(true);
    backdrop = &root.Child("Backdrop").Stretch().AddFill({0, 0, 0, 0});
    const Node safe = root.Child("Safe Area").With<SafeAreaFitter>();
    safeRect = &safe.GetRect();
    frame = &safe.Child("Frame").GetRect();
    ApplyVisibility();
}

void StackedView::OnEnable() {
    ThemedWidget::OnEnable();
    shapeChanged = shapeScaler->shapeChanged.Subscribe([this](EShape) { HandleShapeChanged(); });
    if (open)
        WindowStack::Opened(*this);
}

void StackedView::OnDisable() {
    shapeChanged = {};
    // Only leaves the stack: `open` stays true, so OnEnable puts the view back, on top of those
    // opened meanwhile.
    if (open)
        WindowStack::Closed(*this);
    ThemedWidget::OnDisable();
}

void StackedView::HandleShapeChanged() {
    if (open)
        FitAndArrange();
}

void StackedView::OpenView() {
    const bool wasOpen = std::exchange(open, true);
    takesInput = true;
    WindowStack::Opened(*this);
    ApplyVisibility();
    FitAndArrange();

    // When an open view is opened again, the selection may already lie inside it, so the one saved
    // first is kept.
    if (!wasOpen)
        selectionBefore = EventSystem::Inst()->Selected();
    if (defaultSelection)
        EventSystem::Inst()->SetSelected(defaultSelection.Get());
}

void StackedView::Close() {
    if (!std::exchange(open, false))
        return;
    ApplyVisibility();
    WindowStack::Closed(*this);

    // A selection that has moved out of this view in the meantime is left alone.
    const Object* selected = EventSystem::Inst()->Selected();
    if (selected && selected->IsInside(Owner()))
        EventSystem::Inst()->SetSelected(selectionBefore.Get());
    selectionBefore = nullptr;
    // Comes last, so a subclass that opens the view again from here does not have it undone by the
    // steps above.
    OnClosed();
}

void StackedView::SetTakesInput(bool value) {
    takesInput = value;
    ApplyVisibility();
}

void StackedView::SetCovered(bool value) {
    covered = value;
    ApplyVisibility();
}

void StackedView::OnBack() {
    if (backCloses && !WindowStack::BackIsTakenFrom(*this))
        Close();
}

void StackedView::Update() {
    if (open && GameInput::GetKeyDown(KeyCode::Escape))
        OnBack();
    // Asked again, because OnBack may just have closed the view. The safe area is fitted first, as
    // the frame is placed within it.
    if (open) {
        FitSafeRect();
        KeepPlaced();
    }
}

// The fitter would follow a turned screen only at the end of the frame, too late for placing in it.
void StackedView::FitSafeRect() const {
    safeRect->Owner().Get<SafeAreaFitter>()->CheckForChanges();
}

void StackedView::FitAndArrange() {
    FitSafeRect();
    Arrange();
}

void StackedView::ApplyVisibility() const {
    // Before OnCreated there is no group; the fields keep what was set, and the call at the end of
    // OnCreated applies it.
    if (!group)
        return;
    const bool visible = open && !covered;
    group->SetAlpha(visible ? 1 : 0);
    group->SetInteractable(visible && takesInput);
    group->blocksRays = visible;
}

} // namespace qeld
