/*
 * Answers where the HUD covers the screen from four references that the Attach methods fill in.
 * Until then those references are null, so each query checks its pointer and reports nothing or 0.
 * The queries about the shown buttons and the resource strip also treat an inactive widget as
 * absent, and other answers build on them: the execution bar's place needs a shown bottom bar, and
 * the items' area needs a shown strip.
 */
#include "workspace/hud/hud_cover.h"

#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/execution_bar.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/window/window.h"

namespace qeld {

void HudCover::Attach(PortraitBottomBar& bottom, ExecutionBar& execution) {
    bottomBar = bottom;
    executionBar = execution;
}

const PortraitBottomBar* HudCover::BottomBar() const {
    const PortraitBottomBar* bar = bottomBar;
    return bar && bar->IsActiveAndEnabled() ? bar : nullptr;
}

void HudCover::AttachResourceStrip(ResourceBar& strip) {
    resourceStrip = strip;
}

void HudCover::AttachButtonRow(ButtonRow& row) {
    buttonRow = row;
}

const ButtonRow* HudCover::ShownButtonRow() const {
    const ButtonRow* row = buttonRow;
    return row && row->IsActiveAndEnabled() ? row : nullptr;
}

const ResourceBar* HudCover::ShownResourceStrip() const {
    const ResourceBar* strip = resourceStrip;
    return strip && strip->IsActiveAndEnabled() ? strip : nullptr;
}

// Clips each active item to the strip and joins what is left. In a strip from 0 to 1000, an item
// from 960 to 1060 adds only 960 to 1000.
std::optional<engine::Rect> HudCover::ResourceItems() const {
    const ResourceBar* strip = ShownResourceStrip();
    if (!strip)
        return std::nullopt;
    const engine::RectTransform& items = strip->Content();
    const engine::Rect shown = strip->GetRect().WorldRect();
    std::optional<engine::Rect> taken;
    for (int i = 0; i < items.ChildCount(); ++i) {
        const engine::RectTransform* item = items.ChildRect(i);
        if (!item || !item->Owner().IsActiveInHierarchy())
            continue;
        // Items scrolled out of the strip are faded away.
        const engine::Rect rect = item->WorldRect().Intersection(shown);
        // The first visible item starts the union. Starting from a default rectangle instead would
        // stretch the result to include that rectangle.
        if (!rect.IsEmpty())
            taken = taken ? taken->Union(rect) : rect;
    }
    return taken;
}

float HudCover::KeyboardHeight() const {
    return static_cast<float>(Window::CurrentKeyboardPx());
}

// Has an answer only while the bar is upright and the item lies inside the bar's own object, so
// the same item gets none once the bar turns to landscape.
std::optional<float> HudCover::PortraitRowTop(const engine::Object& item) const {
    const PortraitBottomBar* bar = BottomBar();
    if (!bar || bar->IsLandscape() || !item.IsInside(bar->Owner()))
        return std::nullopt;
    return bar->Metrics().RowTop();
}

std::optional<engine::Rect> HudCover::ExecutionBarStanding() const {
    const PortraitBottomBar* buttons = BottomBar();
    const ExecutionBar* bar = executionBar;
    // This test for a wanted bar is the one difference from ExecutionBarPlace, which answers
    // whether or not the bar is wanted.
    if (!buttons || !bar || !bar->WantedNow())
        return std::nullopt;
    return ExecutionBarPlace();
}

std::optional<engine::Rect> HudCover::ExecutionBarPlace() const {
    const PortraitBottomBar* buttons = BottomBar();
    // Rest() may itself have no answer, which is passed on as none.
    const std::optional<ExecutionBarRest> place = buttons && executionBar ? buttons->Rest() : std::nullopt;
    return place ? std::optional(place->rect) : std::nullopt;
}

float HudCover::ExecutionBarShown() const {
    const ExecutionBar* bar = executionBar;
    return bar ? bar->SlotShown() : 0;
}

const engine::RectTransform* HudCover::ExecutionBarStepButton(const IRunnableWindowContent& window) const {
    const ExecutionBar* bar = executionBar;
    const ColoredButton* button = bar ? bar->StepButtonFor(window) : nullptr;
    return button ? &button->GetRect() : nullptr;
}

} // namespace qeld
