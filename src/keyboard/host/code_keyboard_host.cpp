/*
 * Keeps the keyboard's visibility, target and published height in step with the option, the last
 * input source and any connected hardware keyboard. Events, target calls and a poll in LateUpdate
 * change a few flags and then call Refresh, which works out from them whether the keyboard is in
 * use and shown. The widget is built the first time it has to be shown, so code that can run
 * earlier checks for null. A layout change that arrives while it is hidden waits in layoutDirty.
 */
#include "keyboard/host/code_keyboard_host.h"

#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/node.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/look/key_feedback.h"
#include "keyboard/widget/keyboard.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"

namespace qeld {
namespace {

constexpr std::string_view CUSTOM = "custom";

bool HardwareKeyboardConnected() {
    PlatformHandler* platform = PlatformManager::Handler();
    return platform && platform->IsHardwareKeyboardConnected();
}

bool LastInputWasKeyboard() {
    return CustomStandaloneInputModule::LastInput() == InputSource::Keyboard;
}

} // namespace

CodeKeyboardHost::CodeKeyboardHost(engine::Node canvas, KeyboardState& state)
    : canvas(canvas.GetRect()), state(state) {
    Register();
}

CodeKeyboardHost::~CodeKeyboardHost() {
    Unregister();
}

bool CodeKeyboardHost::CustomChosen() {
    return OptionHolder::GetString(OPTION_NAME, CUSTOM) == CUSTOM;
}

// The cast gives null both when no host is registered and when the registered one is another
// implementation.
Keyboard* CodeKeyboardHost::VisibleKeyboard() {
    auto* host = dynamic_cast<CodeKeyboardHost*>(IKeyboardHost::Inst());
    Keyboard* shown = host ? host->keyboard.Get() : nullptr;
    return shown && shown->IsActiveAndEnabled() ? shown : nullptr;
}

bool CodeKeyboardHost::HasNoHardwareKeyboard() {
    return PlatformManager::IsMobile() && !HardwareKeyboardConnected();
}

// The target plays no part here, so IsInUse can be true with nothing on screen. The connection is
// asked anew on each call, while hardwareKeyboardActive remembers the last input.
bool CodeKeyboardHost::ModeCustom() const {
    return optionIsCustom && !hardwareKeyboardActive && !HardwareKeyboardConnected();
}

bool CodeKeyboardHost::IsShown() const {
    return keyboardRoot && keyboardRoot->IsActive();
}

void CodeKeyboardHost::OnEnable() {
    if (!PlatformManager::IsMobile()) {
        SetEnabled(false);
        return;
    }
    optionChanged =
        OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) { OnOptionChanged(option); });
    inputChanged = CustomStandaloneInputModule::OnInputSourceChanged.Subscribe([this](InputSource) {
        // The notice carries the last pointer input; whether a key was pressed is LastInput's.
        hardwareKeyboardActive = LastInputWasKeyboard();
        Refresh();
    });
    if (engine::Device* device = engine::Device::Inst()) {
        // The last input may still be the removed keyboard's, so the flag is cleared by hand;
        // otherwise the keyboard would stay hidden until some other input arrived.
        keyboardRemoved = device->keyboardRemoved.Subscribe([this] {
            hardwareKeyboardActive = false;
            Refresh();
        });
    }
    // Before Start has run, Start does this work. On a later enable, options and input may have
    // changed while nothing was subscribed, so all of it is read again.
    if (started) {
        layoutDirty = true;
        ApplyOptions();
        optionIsCustom = CustomChosen();
        hardwareKeyboardActive = LastInputWasKeyboard();
        Refresh();
    }
}

void CodeKeyboardHost::Start() {
    started = true;
    layoutDirty = true;
    optionIsCustom = CustomChosen();
    hardwareKeyboardActive = LastInputWasKeyboard();
    Refresh();
}

void CodeKeyboardHost::OnDisable() {
    optionChanged.Reset();
    inputChanged.Reset();
    keyboardRemoved.Reset();
    DropActiveTarget();
    // DropActiveTarget leaves these two values alone and no Refresh follows, so they are reset
    // here.
    customActive = false;
    currentHeightPx = 0;
}

// Can be called at any time, since it derives everything from the flags. When the mode is off it
// hides the keyboard but keeps activeTarget, so a later call can show it again for the same field.
void CodeKeyboardHost::Refresh() {
    customActive = ModeCustom();
    if (customActive && activeTarget) {
        EnsureInstance();
        keyboard->SetTarget(activeTarget.Get());
        RaiseAboveTarget();
        if (!keyboardRoot->IsActive())
            keyboardRoot->SetActive(true);
        // Comes before the height is read, so that the height belongs to the new layout. A
        // keyboard just built by EnsureInstance has its layout already and skips this.
        if (layoutDirty)
            ApplyLayout();
        currentHeightPx = keyboard->RenderedHeightPixels();
        keyboard->RefreshHapticRegion();
        return;
    }
    if (keyboardRoot && keyboardRoot->IsActive())
        keyboardRoot->SetActive(false);
    currentHeightPx = 0;
    if (keyboard)
        keyboard->RefreshHapticRegion();
}

// Touches count by where they began: one of two fingers that started on the keyboard is enough,
// even if it has since slid off.
bool CodeKeyboardHost::IsTwoFingerGestureOverKeyboard() const {
    const TouchController* touch = TouchController::Inst();
    if (!keyboard || !IsShown() || !touch || touch->ActiveTouchCount() < 2)
        return false;
    for (int i = 0; i < touch->ActiveTouchCount(); ++i) {
        if (keyboard->ContainsScreenPoint(touch->GetTouchStartPosition(i)))
            return true;
    }
    return false;
}

// targetSet is kept beside the reference so that LateUpdate can tell a field that has gone from no
// field at all.
void CodeKeyboardHost::SetActiveTarget(IKeyboardTarget& target) {
    auto* field = dynamic_cast<engine::Component*>(&target);
    if (!IsActiveAndEnabled() || !field || (targetSet && activeTarget.Get() == field))
        return;
    activeTarget = field;
    targetSet = true;
    Refresh();
}

// Only the current target can clear itself. If field B took over from A, a late call for A changes
// nothing.
void CodeKeyboardHost::ClearActiveTarget(const IKeyboardTarget& target) {
    if (!IsActiveAndEnabled() || !targetSet ||
        dynamic_cast<const IKeyboardTarget*>(activeTarget.Get()) != &target)
        return;
    activeTarget = nullptr;
    targetSet = false;
    if (keyboard)
        keyboard->SetTarget(nullptr);
    Refresh();
}

// Leaves customActive and currentHeightPx as they were, so a caller must refresh or reset them
// afterwards.
void CodeKeyboardHost::DropActiveTarget() {
    activeTarget = nullptr;
    targetSet = false;
    if (keyboard)
        keyboard->SetTarget(nullptr);
    if (keyboardRoot)
        keyboardRoot->SetActive(false);
    if (keyboard)
        keyboard->RefreshHapticRegion();
}

// A field in a menu, such as a name popup, is served from above that menu; others keep the keyboard's own
// layer, under the menus that may cover the code.
void CodeKeyboardHost::RaiseAboveTarget() {
    auto* layer = canvas.Owner().Get<engine::Canvas>();
    if (!layer)
        return;
    // Taken once, before the first raise; read later, it could be an already raised order, and the
    // layer would not come back down.
    if (!ownOrder)
        ownOrder = layer->SortingOrder();
    const auto* targetLayer = activeTarget->Owner().GetInParents<engine::Canvas>();
    const int targetOrder = targetLayer ? targetLayer->SortingOrder() : *ownOrder;
    // With an own order of 10, a target at 20 gives 21, and a later target at 3 gives 10 again.
    const int order = std::max(*ownOrder, targetOrder + 1);
    if (layer->SortingOrder() != order)
        layer->SetSortingOrder(order);
}

void CodeKeyboardHost::EnsureInstance() {
    if (keyboard)
        return;
    // Anchored along the whole bottom edge with the pivot at the bottom, so the width follows the
    // canvas and the height grows upwards.
    const engine::Node root =
        engine::Node(canvas).Child("Code Keyboard").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    root.GetRect().SetSizeDelta({0, 0});
    engine::Image& background = root.AddFill(engine::Color::BLACK);
    keyboard = &root.Add<Keyboard>(background);
    keyboard->state = &state;
    keyboardRoot = &root.GetObject();
    keyboardRoot->SetActive(false);
    ApplyLayout();
    ApplyOptions();
}

// Needs a built keyboard. The screen size is noted so that LateUpdate can spot a rotation or
// resize.
void CodeKeyboardHost::ApplyLayout() {
    const engine::Device* device = engine::Device::Inst();
    lastLayoutScreen = device ? device->ScreenSize() : engine::Vec2i(-1);
    layoutDirty = false;
    const std::string locale = device ? device->services.Locale() : std::string();
    KeyboardLayoutResolver::ApplyTo(*keyboard, KeyboardLayoutOption::Current(locale));
}

void CodeKeyboardHost::ApplyOptions() {
    if (!keyboard)
        return;
    keyboard->SetSquish(OptionHolder::GetFloat("Keyboard squish", 0) / 100);
    keyboard->SetBacklight(KeyboardBacklightOption::Current());
    if (const KeyboardFeedbackSettings* profile = KeyboardFeedbackOption::Resolve(keyboard->look))
        keyboard->SetFeedback(profile);
    else
        engine::LogError(
            "The keyboard has no feedback profile for the chosen sound and vibration, and keeps its own.");
    keyboard->RefreshFeedback();
}

void CodeKeyboardHost::OnOptionChanged(std::string_view option) {
    // This name and the layout's also start with "Keyboard ", so both are tested before the
    // prefix. This one also comes before the null check, since it must work before a keyboard is
    // built.
    if (option == OPTION_NAME) {
        optionIsCustom = CustomChosen();
        Refresh();
        return;
    }
    if (!keyboard)
        return;
    if (option == "Keyboard layout") {
        layoutDirty = true;
        if (IsShown())
            ApplyLayout();
    } else if (option.starts_with("Keyboard ") || option == "volume") {
        ApplyOptions();
    }
}

void CodeKeyboardHost::LateUpdate() {
    auto* field = activeTarget.Get();
    // Catches a field that was destroyed or disabled without calling ClearActiveTarget.
    if (targetSet && (!field || !field->IsActiveAndEnabled())) {
        DropActiveTarget();
        Refresh();
    }
    const engine::Device* device = engine::Device::Inst();
    if (keyboard && device && device->ScreenSize() != lastLayoutScreen)
        layoutDirty = true;
    if (layoutDirty && IsShown())
        ApplyLayout();
    const double now = engine::Time::UnscaledNow();
    // Without a target the poll still runs while only a connected keyboard keeps the game's away, so that
    // unplugging it lets the code windows hand their fields over.
    const bool waitingForUnplug = !customActive && optionIsCustom && !hardwareKeyboardActive;
    // Unscaled time keeps the poll going when game time is stopped.
    if ((targetSet || waitingForUnplug) && now >= nextConnectedPollTime) {
        nextConnectedPollTime = now + CONNECTED_POLL_INTERVAL;
        const bool connected = HardwareKeyboardConnected();
        // Refresh runs on a change of connection, not on each poll. Plugging in needs no flag, as
        // ModeCustom asks for the connection itself.
        if (connected != lastPolledConnected) {
            lastPolledConnected = connected;
            if (!connected)
                hardwareKeyboardActive = false;
            Refresh();
        }
    }
    if (IsShown()) {
        currentHeightPx = keyboard->RenderedHeightPixels();
        keyboard->RefreshHapticRegion();
    }
}

} // namespace qeld
