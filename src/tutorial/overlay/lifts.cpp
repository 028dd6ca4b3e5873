#include "tutorial/overlay/lifts.h"

#include "engine/canvas/canvas.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/overlay/sorting_orders.h"
#include "workspace/errors/error_popup.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {
namespace {

bool Contains(const UiList& list, const engine::RectTransform* element) {
    return std::ranges::any_of(list, [&](const UiRef& entry) { return entry.Get() == element; });
}

// The layer that an element is drawn in: its own canvas, or the nearest one above it.
const engine::Canvas* LayerAbove(const engine::RectTransform& element) {
    return element.Owner().GetInParents<engine::Canvas>();
}

} // namespace

Lifts::Lifts(engine::Canvas& overlay, Workspace& workspace) : _overlay(overlay), _workspace(workspace) {}

void Lifts::Sync(const UiList& interactive, const UiList& visible, bool blockerCatchesInput) {
    CollectTargets(interactive, _desiredInteractive);
    CollectTargets(visible, _desiredVisible);
    if (blockerCatchesInput)
        AddAlwaysInteractive();
    AddErrorNotices();
    std::erase_if(_desiredVisible, [&](const UiRef& entry) { return Contains(_desiredInteractive, entry); });

    std::erase_if(_lifted, [&](Lifted& lifted) {
        engine::RectTransform* element = lifted.Element;
        const bool wanted =
            element && (Contains(_desiredInteractive, element) || Contains(_desiredVisible, element));
        if (!wanted)
            Release(lifted);
        return !wanted;
    });

    for (const UiRef& element : _desiredInteractive)
        Lift(*element, true, LiftedAncestors(*element));
    for (const UiRef& element : _desiredVisible)
        Lift(*element, false, LiftedAncestors(*element));

    _current.clear();
    for (const Lifted& lifted : _lifted)
        _current.push_back(lifted.Element);
}

bool Lifts::RaisesToUse(const engine::Object& object) const {
    return std::ranges::any_of(_lifted, [&](const Lifted& lifted) {
        const engine::RectTransform* element = lifted.Element;
        return lifted.Interactive && element &&
               (object.IsInside(element->Owner()) || element->Owner().IsInside(object));
    });
}

void Lifts::ReleaseAll() {
    for (Lifted& lifted : _lifted)
        Release(lifted);
    _lifted.clear();
    _current.clear();
}

void Lifts::CollectTargets(const UiList& targets, UiList& into) const {
    into.clear();
    for (const UiRef& entry : targets) {
        if (IsShown(entry) && !Contains(into, entry))
            into.push_back(entry);
    }
}

// A tooltip opened from a raised control is raised with it.
void Lifts::AddAlwaysInteractive() {
    Tooltip* tooltip = _workspace.overlays.tooltip;
    if (!tooltip || !tooltip->Panel().IsVisible())
        return;
    engine::RectTransform& panel = tooltip->Panel().container;
    const engine::Object* owner = tooltip->CurrentTarget();
    if (!owner || !IsShown(&panel) || Contains(_desiredInteractive, &panel))
        return;
    const auto holdsOwner = [&](const UiRef& entry) { return owner->IsInside(entry->Owner()); };
    if (std::ranges::any_of(_desiredInteractive, holdsOwner))
        _desiredInteractive.emplace_back(&panel);
    else if (std::ranges::any_of(_desiredVisible, holdsOwner))
        _desiredVisible.emplace_back(&panel);
}

// Nothing may cover an error's message: the notice of a window that a step raises a part of is raised with
// it, and takes presses as that part does.
void Lifts::AddErrorNotices() {
    const auto inWindow = [](const engine::Object& window) {
        return [&window](const UiRef& entry) { return entry->Owner().IsInside(window); };
    };
    const auto holds = [](const engine::Object& object) {
        return [&object](const UiRef& entry) { return object.IsInside(entry->Owner()); };
    };
    for (const Window* window : _workspace.OpenWindows()) {
        // Only a window that the step raises a part of is searched: a search of every window's tree each
        // frame would cost a late farm's dozen windows and pages more than the rest of the overlay.
        const bool interactive = std::ranges::any_of(_desiredInteractive, inWindow(window->Owner()));
        if (!interactive && !std::ranges::any_of(_desiredVisible, inWindow(window->Owner())))
            continue;
        for (ErrorPopup* notice : window->Owner().GetAllInChildren<ErrorPopup>()) {
            engine::RectTransform* rect = &notice->GetRect();
            if (!notice->Bounds() || !IsShown(rect) ||
                std::ranges::any_of(_desiredInteractive, holds(notice->Owner())) ||
                std::ranges::any_of(_desiredVisible, holds(notice->Owner())))
                continue;
            (interactive ? _desiredInteractive : _desiredVisible).emplace_back(rect);
        }
    }
}

int Lifts::LiftedAncestors(const engine::RectTransform& target) const {
    int count = 0;
    for (const UiList* set : {&_desiredInteractive, &_desiredVisible}) {
        for (const UiRef& entry : *set) {
            if (entry.Get() != &target && target.Owner().IsInside(entry->Owner()))
                ++count;
        }
    }
    return count;
}

Lifts::Lifted* Lifts::Find(const engine::RectTransform& target) {
    const auto found =
        std::ranges::find_if(_lifted, [&](const Lifted& l) { return l.Element.Get() == &target; });
    return found != _lifted.end() ? &*found : nullptr;
}

void Lifts::Lift(engine::RectTransform& target, bool interactive, int liftedAncestors) {
    Lifted* lifted = Find(target);
    if (!lifted) {
        Lifted record{.Element = &target};
        engine::Canvas* own = target.Owner().Get<engine::Canvas>();
        // What the element is drawn in now: a layer that already sorts above the overlay keeps its place.
        const engine::Canvas* above = LayerAbove(target);
        record.PrevOrder = above ? above->SortingOrder() : 0;
        if (own) {
            record.PrevOverride = own->OverridesSorting() || own->IsRoot();
            record.PrevReceivesRays = own->receivesRays;
        } else {
            own = &target.Owner().Add<engine::Canvas>();
            record.AddedLayer = true;
        }
        record.Layer = own;
        _lifted.push_back(record);
        lifted = &_lifted.back();
    }
    engine::Canvas* layer = lifted->Layer;
    if (!layer)
        return;

    const int overlayOrder = _overlay.SortingOrder();
    int order = overlayOrder + 2 * liftedAncestors +
                (interactive ? SortingOrders::INTERACTIVE : SortingOrders::VISIBLE);
    const Tooltip* tooltip = _workspace.overlays.tooltip;
    if (tooltip && &tooltip->Panel().container == &target && !layer->IsRoot()) {
        const engine::Canvas* root = target.RootCanvas();
        order = std::min(std::max(order, root ? root->SortingOrder() : order), SortingOrders::TOOLTIP_CAP);
    }
    // A layer that already sorts above the wanted order keeps its own. One that is only drawn in its
    // parent's layer never drops below that layer, so a control that is drawn above the overlay anyway
    // stays in front of its own background.
    const bool inherited = lifted->AddedLayer || (!layer->IsRoot() && !lifted->PrevOverride);
    if (inherited || order >= lifted->PrevOrder) {
        if (inherited)
            order = std::max(order, lifted->PrevOrder);
        if (!layer->OverridesSorting() || layer->SortingOrder() != order)
            layer->SetSortingOrder(order);
    }
    lifted->Interactive = interactive;
    if (layer->receivesRays != interactive)
        layer->receivesRays = interactive;
}

// An added layer goes at once; an element's own gets back its order and its rays.
void Lifts::Release(Lifted& lifted) {
    engine::Canvas* layer = lifted.Layer;
    if (!layer)
        return;
    if (lifted.AddedLayer) {
        layer->Destroy();
        return;
    }
    layer->receivesRays = lifted.PrevReceivesRays;
    layer->SetSortingOrder(lifted.PrevOverride ? std::optional<int>(lifted.PrevOrder) : std::nullopt);
}

} // namespace qeld
