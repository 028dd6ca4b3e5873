/*
 * Decides from the device, the tutorial and one remembered flag whether a focused code window may
 * be edited where it floats.
 */
#include "workspace/window/floating_code_edit.h"

#include "platform/platform_manager.h"
#include "platform/screen_class.h"
#include "workspace/workspace.h"

namespace qeld {

bool FloatingCodeEdit::DeviceQualifies(const Workspace& workspace) {
    const ITutorialOverlay* tutorial = workspace.overlays.tutorial;
    return ScreenClass::IsLargeScreenDevice() && HardwareKeyboardConnected() &&
           (!tutorial || tutorial->MainDone());
}

bool FloatingCodeEdit::HardwareKeyboardConnected() {
    PlatformHandler* platform = PlatformManager::Handler();
    return platform && platform->IsHardwareKeyboardConnected();
}

FloatingCodeEdit::Step FloatingCodeEdit::Next(bool focused, bool fullscreen, bool qualifies) {
    const bool floatsWithFocus = focused && !fullscreen;
    // `editing` stays as it is here, so repeated calls give the same step until the window loses
    // focus, goes fullscreen or the device qualifies.
    if (floatsWithFocus && !qualifies)
        return editing ? Step::EndEdit : Step::EnterFullscreen;
    editing = floatsWithFocus;
    return Step::None;
}

} // namespace qeld
