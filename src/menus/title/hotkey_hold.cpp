/*
 * Switches a component off for a page and restores it a frame after the page closes; the answer of
 * HoldHotkeys must be kept and handed to GiveBackHotkeys.
 */
#include "menus/title/hotkey_hold.h"

#include "ui/panels/stacked_view.h"

namespace qeld {

bool HoldHotkeys(engine::Ref<engine::Component> hotkeys) {
    if (!hotkeys)
        return false;
    const bool wereEnabled = hotkeys->IsEnabled();
    hotkeys->SetEnabled(false);
    return wereEnabled;
}

engine::Task<> GiveBackHotkeys(StackedView& page, engine::Ref<engine::Component> hotkeys, bool wereEnabled) {
    co_await engine::NextFrame();
    if (!page.IsOpen() && hotkeys && !hotkeys->IsEnabled())
        hotkeys->SetEnabled(wereEnabled);
}

} // namespace qeld
