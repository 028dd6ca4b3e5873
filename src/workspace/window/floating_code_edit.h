#pragma once

#include <optional>

namespace qeld {

class Workspace;

// Decides, for one code window on a touch device, whether focusing its text edits it where it floats or
// takes the window fullscreen.
class FloatingCodeEdit {
public:
    enum class Step { None, EnterFullscreen, EndEdit };

    // A large screen with a hardware keyboard, once the workspace's tutorial no longer guides the editing.
    static bool DeviceQualifies(const Workspace& workspace);
    static bool HardwareKeyboardConnected();

    static bool DocsOpenFullscreen(bool requested, bool anotherFullscreen, bool deviceQualifies) {
        return anotherFullscreen || (requested && !deviceQualifies);
    }

    // When the keyboard is unplugged during a floating edit, the edit ends instead of jumping to fullscreen.
    Step Next(bool focused, bool fullscreen, bool qualifies);
    bool IsEditing() const { return editing; }

private:
    bool editing = false;
};

} // namespace qeld
