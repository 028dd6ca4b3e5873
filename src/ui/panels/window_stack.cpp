#include "ui/panels/window_stack.h"

#include "engine/scene/time.h"
#include "ui/panels/stacked_view.h"

#include <algorithm>

namespace qeld {
namespace {

using namespace engine;

struct Stack {
    struct MenuSettings {
        bool interactable;
        bool blocksRays;
    };

    std::vector<Ref<StackedView>> open;
    Ref<CanvasGroup> menuUi;
    std::optional<MenuSettings> hiddenMenu; // as it was before it was hidden
    std::int64_t closedAtFrame = -1;
} stack;

void HideMenu() {
    CanvasGroup& menu = *stack.menuUi;
    stack.hiddenMenu = {menu.Interactable(), menu.blocksRays};
    menu.SetInteractable(false);
    menu.blocksRays = false;
    menu.SetAlpha(0);
}

void GiveMenuBack() {
    if (stack.menuUi && stack.hiddenMenu) {
        stack.menuUi->SetInteractable(stack.hiddenMenu->interactable);
        stack.menuUi->blocksRays = stack.hiddenMenu->blocksRays;
        stack.menuUi->SetAlpha(1);
    }
    stack.hiddenMenu.reset();
}

void Refresh(bool menuWasHidden) {
    std::erase_if(stack.open, [](const Ref<StackedView>& view) { return !view; });
    bool covered = false;
    for (size_t i = stack.open.size(); i-- > 0;) {
        stack.open[i]->SetCovered(covered);
        covered = covered || stack.open[i]->CoversViewUnder();
    }

    if (!stack.menuUi || stack.open.empty())
        GiveMenuBack();
    else if (!stack.hiddenMenu)
        HideMenu();
    if (WindowStack::OverMenuBackdrop() != menuWasHidden)
        WindowStack::OverMenuBackdropChanged.Raise();
}

auto Find(const StackedView& view) {
    return std::ranges::find(stack.open, &view, &Ref<StackedView>::Get);
}

} // namespace

void WindowStack::ResetStatics() {
    stack = {};
}

void WindowStack::Opened(StackedView& view) {
    if (Find(view) == stack.open.end())
        stack.open.emplace_back(&view);
    Refresh(OverMenuBackdrop());
}

void WindowStack::Closed(StackedView& view) {
    if (const auto found = Find(view); found != stack.open.end()) {
        stack.open.erase(found);
        stack.closedAtFrame = Time::FrameCount();
        view.SetCovered(false);
    }
    Refresh(OverMenuBackdrop());
}

bool WindowStack::BackIsTakenFrom(const StackedView& view) {
    return stack.closedAtFrame == Time::FrameCount() ||
           (!stack.open.empty() && stack.open.back().Get() != &view);
}

bool WindowStack::TakesBack() {
    return stack.closedAtFrame == Time::FrameCount() || !stack.open.empty();
}

void WindowStack::SetMenuUi(CanvasGroup* group) {
    if (group && group == stack.menuUi.Get())
        return;
    const bool wasHidden = OverMenuBackdrop();
    GiveMenuBack();
    stack.menuUi = group;
    Refresh(wasHidden);
}

void WindowStack::ClearMenuUi(const CanvasGroup* group) {
    if (group == stack.menuUi.Get())
        SetMenuUi(nullptr);
}

bool WindowStack::OverMenuBackdrop() {
    return stack.hiddenMenu.has_value();
}

} // namespace qeld
