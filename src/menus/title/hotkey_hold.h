#pragma once

#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qeld {

class StackedView;

// The game's hotkeys rest while a page over the title is open, so that a key meant for the page, Escape
// above all, never also reaches the menu behind it.
//
// Switches them off, and answers whether they were on.
bool HoldHotkeys(engine::Ref<engine::Component> hotkeys);
// In the frame after the page closed, once its last key has gone by; not when the page opened again or
// something else switched them on meanwhile. Ends with the page.
engine::Task<> GiveBackHotkeys(StackedView& page, engine::Ref<engine::Component> hotkeys, bool wereEnabled);

} // namespace qeld
