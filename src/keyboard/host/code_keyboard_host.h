// Decides when the game's code keyboard is on screen, which field it serves and how much it covers.
//
// It works on phones and tablets only. The keyboard is in use while the option "Keyboard type" is "custom",
// the last input did not come from a hardware keyboard and none is connected; it shows while a target is
// set as well. The published height is refreshed late in the frame, so its readers see the last frame's.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/node.h"
#include "workspace/window/keyboard_host.h"

#include <optional>

namespace qeld {

class Keyboard;
class KeyboardState;

class CodeKeyboardHost : public engine::Component, public IKeyboardHost {
public:
    static constexpr std::string_view OPTION_NAME = "Keyboard type";
    static constexpr double CONNECTED_POLL_INTERVAL = 0.5;

    // The keyboard is built under `canvas` on first need, and obeys the run's `state`.
    CodeKeyboardHost(engine::Node canvas, KeyboardState& state);
    ~CodeKeyboardHost() override;

    // The option chooses the game's keyboard.
    static bool CustomChosen();
    // The keyboard while it is active, else null; for tutorial steps.
    static Keyboard* VisibleKeyboard();
    // The question the settings screen asks for "automatic": a phone or tablet with no keyboard plugged in.
    static bool HasNoHardwareKeyboard();

    bool IsInUse() const override { return customActive; }
    int ShownHeightPx() const override { return currentHeightPx; }
    void SetActiveTarget(IKeyboardTarget& target) override;
    void ClearActiveTarget(const IKeyboardTarget& target) override;

    bool IsShown() const override;
    bool IsTwoFingerGestureOverKeyboard() const override;
    KeyboardState& State() const { return state; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool ModeCustom() const;
    void Refresh();
    void DropActiveTarget();
    void RaiseAboveTarget();
    void EnsureInstance();
    void ApplyLayout();
    void ApplyOptions();
    void OnOptionChanged(std::string_view option);
    void ReleaseField();

    engine::RectTransform& canvas;
    KeyboardState& state;
    engine::Ref<engine::Object> keyboardRoot;
    engine::Ref<Keyboard> keyboard;
    // A component that implements IKeyboardTarget.
    engine::Ref<engine::Component> activeTarget;
    bool targetSet = false;
    bool customActive = false;
    int currentHeightPx = 0;
    bool optionIsCustom = false;
    bool hardwareKeyboardActive = false;
    bool started = false;
    double nextConnectedPollTime = 0;
    bool lastPolledConnected = false;
    bool layoutDirty = true;
    engine::Vec2i lastLayoutScreen{-1};
    // The layer it was given, before any raise above a target's.
    std::optional<int> ownOrder;
    engine::Subscription optionChanged;
    engine::Subscription inputChanged;
    engine::Subscription keyboardRemoved;
};

} // namespace qeld
