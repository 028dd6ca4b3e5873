#include "workspace/window/floating_code_edit.h"

#include "platform/platform_manager.h"
#include "platform/screen_class.h"

namespace qeld {

bool FloatingCodeEdit::DeviceQualifies() {
    return ScreenClass::IsLargeScreenDevice() && HardwareKeyboardConnected();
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
