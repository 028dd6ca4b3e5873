// A panel of buttons for trying every layout and device mode by hand, for each way up, with a report of
// what the screen looks like to the layout rules. Only a developer sees it, over the keyboard preview.
//
// The report goes into the log and, when the keyboard types into a test field, into that field; it never
// replaces the text of any other target, such as a player's program.
#pragma once

#include "core/options/keyboard_options.h"
#include "engine/canvas/node.h"
#include "keyboard/layout/layout_set.h"
#include "platform/screen_class.h"

#include <array>
#include <string>

namespace qeld {

class Keyboard;
class SimpleButton;

// What the layout rules make of a screen, for one way up and the layout and mode chosen for it.
std::string LayoutDiagnostics(const DisplayFacts& facts, int slot, EKeyboardLayout layout,
                              EKeyboardDeviceMode selected);

class KeyboardLayoutSwitcher : public engine::Widget {
public:
    struct Buttons {
        std::array<SimpleButton*, 3> layouts{}; // Qwerty, Azerty, Qwertz
        std::array<SimpleButton*, 4> modes{};   // MobilePortrait, TabletPortrait, TabletLandscape, Split
        SimpleButton* reset = nullptr;
    };

    // Builds the panel's buttons under `node`, in two rows.
    static KeyboardLayoutSwitcher& AddTo(engine::Node node, Keyboard& keyboard);
    KeyboardLayoutSwitcher(Keyboard& keyboard, Buttons buttons) : keyboard(keyboard), buttons(buttons) {}

    EKeyboardLayout SlotLayout(int slot) const { return slotType[static_cast<size_t>(slot)]; }
    EKeyboardDeviceMode SlotMode(int slot) const { return slotMode[static_cast<size_t>(slot)]; }
    void SetLayout(EKeyboardLayout layout);
    void SetMode(EKeyboardDeviceMode mode);
    void ResetSlot();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void SetDeviceDefault(int slot);
    void GiveProfile(int slot);
    void RefreshModeButtons();
    void ReportDiagnostics();

    Keyboard& keyboard;
    Buttons buttons;
    std::array<EKeyboardLayout, 2> slotType{};
    std::array<EKeyboardDeviceMode, 2> slotMode{};
    int lastButtonSlot = -1;
    engine::Vec2i lastScreen{-1};
    std::vector<engine::Subscription> handlers;
};

} // namespace qeld
