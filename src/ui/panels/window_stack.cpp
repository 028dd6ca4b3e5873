/*
 * Keeps the open views in a list, the topmost last, and derives from it which views are covered,
 * which one may take the back key and whether the menu is hidden. Opened, Closed and SetMenuUi end
 * in Refresh, which brings the views and the menu in line with the list. All of it works on the
 * WindowStackState in force.
 */
#include "ui/panels/window_stack.h"

#include "engine/base/in_force.h"
#include "engine/scene/time.h"
#include "ui/panels/stacked_view.h"

#include <algorithm>

namespace qeld {
namespace {

using namespace engine;

engine::InForce<WindowStackState> inForce;

// With no state in force a static one stands in, so callers need no check of their own.
WindowStackState& Current() {
    if (WindowStackState* state = inForce.Get())
        return *state;
    static WindowStackState withoutGame;
    return withoutGame;
}

void HideMenu() {
    CanvasGroup& menu = *Current().menuUi;
    Current().hiddenMenu = {menu.Interactable(), menu.blocksRays};
    menu.SetInteractable(false);
    menu.blocksRays = false;
    menu.SetAlpha(0);
}

void GiveMenuBack() {
    // A menu that is gone gets nothing back, but the record is dropped all the same, or the next
    // menu would count as hidden already.
    if (Current().menuUi && Current().hiddenMenu) {
        Current().menuUi->SetInteractable(Current().hiddenMenu->interactable);
        Current().menuUi->blocksRays = Current().hiddenMenu->blocksRays;
        Current().menuUi->SetAlpha(1);
    }
    Current().hiddenMenu.reset();
}

// The caller passes how things stood before its own changes, since SetMenuUi has already given the
// menu back by now.
void Refresh(bool menuWasHidden) {
    std::erase_if(Current().open, [](const Ref<StackedView>& view) { return !view; });
    bool covered = false;
    // Goes from the top down. A popup that belongs to the view under it leaves that view showing;
    // below the first view that covers, all are covered.
    for (size_t i = Current().open.size(); i-- > 0;) {
        Current().open[i]->SetCovered(covered);
        covered = covered || Current().open[i]->CoversViewUnder();
    }

    if (!Current().menuUi || Current().open.empty())
        GiveMenuBack();
    else if (!Current().hiddenMenu)
        HideMenu();
    if (WindowStack::OverMenuBackdrop() != menuWasHidden)
        WindowStack::OverMenuBackdropChanged.Raise();
}

auto Find(const StackedView& view) {
    return std::ranges::find(Current().open, &view, &Ref<StackedView>::Get);
}

} // namespace

WindowStackState::WindowStackState() {
    inForce.Enter(this);
}

WindowStackState::~WindowStackState() {
    inForce.Leave(this);
}

void WindowStack::Opened(StackedView& view) {
    // A view already in the list keeps its place; opening it again does not raise it.
    if (Find(view) == Current().open.end())
        Current().open.emplace_back(&view);
    Refresh(OverMenuBackdrop());
}

void WindowStack::Closed(StackedView& view) {
    if (const auto found = Find(view); found != Current().open.end()) {
        Current().open.erase(found);
        Current().closedAtFrame = Time::FrameCount();
        // Refresh no longer reaches a view that is off the list, so its flag is cleared here.
        view.SetCovered(false);
    }
    Refresh(OverMenuBackdrop());
}

bool WindowStack::BackIsTakenFrom(const StackedView& view) {
    // Each open view sees the same key press in its own Update. Without the frame check, closing
    // the top view would let the next one close on that press too.
    return Current().closedAtFrame == Time::FrameCount() ||
           (!Current().open.empty() && Current().open.back().Get() != &view);
}

bool WindowStack::TakesBack() {
    return Current().closedAtFrame == Time::FrameCount() || !Current().open.empty();
}

void WindowStack::SetMenuUi(CanvasGroup* group) {
    if (group && group == Current().menuUi.Get())
        return;
    // Read before GiveMenuBack clears it. The old menu must get its state back before the pointer
    // changes; Refresh then hides the new one if a view is open.
    const bool wasHidden = OverMenuBackdrop();
    GiveMenuBack();
    Current().menuUi = group;
    Refresh(wasHidden);
}

void WindowStack::ClearMenuUi(const CanvasGroup* group) {
    // A menu that goes after another has taken its place must not remove its successor.
    if (group == Current().menuUi.Get())
        SetMenuUi(nullptr);
}

bool WindowStack::OverMenuBackdrop() {
    return Current().hiddenMenu.has_value();
}

} // namespace qeld
