#pragma once

#include "engine/base/singleton.h"

namespace qeld {

class IKeyboardTarget;

// What text fields and the screens around them need of an on-screen keyboard of the game's own. A scene has
// at most one; without it, text comes from the device's keyboards alone. It lies with the windows because
// they, and all that reads Window::CurrentKeyboardPx, keep clear of it.
class IKeyboardHost : public engine::Singleton<IKeyboardHost> {
public:
    // Whether there is such a keyboard and it is the one in use.
    static bool CustomActive() { return Inst() && Inst()->IsInUse(); }

    // Of the game's keyboard while it is shown, else 0. Window::CurrentKeyboardPx passes it on to all that
    // must stay clear of it.
    static int HeightPx() { return Inst() ? Inst()->ShownHeightPx() : 0; }

    virtual bool IsInUse() const = 0;
    virtual int ShownHeightPx() const = 0;
    virtual void SetActiveTarget(IKeyboardTarget& target) = 0;
    // Does nothing unless that is the active one.
    virtual void ClearActiveTarget(const IKeyboardTarget& target) = 0;
    // The keyboard is on the screen.
    virtual bool IsShown() const { return ShownHeightPx() > 0; }
    // At least two fingers are down and one of them began on the keyboard: such a pinch does not zoom.
    virtual bool IsTwoFingerGestureOverKeyboard() const { return false; }

protected:
    ~IKeyboardHost() = default;
};

} // namespace qeld
