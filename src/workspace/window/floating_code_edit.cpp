#include "workspace/window/floating_code_edit.h"

#include "keyboard/layout/layout_resolver.h"
#include "platform/platform_manager.h"

namespace qeld {

bool FloatingCodeEdit::DeviceQualifies() {
    return Override ? *Override
                    : KeyboardLayoutResolver::IsLargeScreenDevice() && HardwareKeyboardConnected();
}

bool FloatingCodeEdit::HardwareKeyboardConnected() {
    PlatformHandler* platform = PlatformManager::Handler();
    return platform && platform->IsHardwareKeyboardConnected();
}

FloatingCodeEdit::Step FloatingCodeEdit::Next(bool focused, bool fullscreen, bool qualifies) {
    const bool floatsWithFocus = focused && !fullscreen;
    if (floatsWithFocus && !qualifies)
        return editing ? Step::EndEdit : Step::EnterFullscreen;
    editing = floatsWithFocus;
    return Step::None;
}

} // namespace qeld
