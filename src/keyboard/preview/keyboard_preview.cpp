/*
 * Puts a keyboard and a field that it types into on a canvas of their own and keeps both in step
 * with the stored options. Show turns the canvas on and applies layout, options and texts; from
 * then on the option subscription applies single changes, Update follows the screen size, and
 * LateUpdate stands the field on the keyboard. Keyboard and field are held by reference, so both
 * have to live as long as the preview uses them.
 */
#include "keyboard/preview/keyboard_preview.h"

#include "core/localization/localizer.h"
#include "core/options/keyboard_options.h"
#include "core/options/option_holder.h"
#include "engine/canvas/draw/image.h"
#include "engine/device/device.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/look/key_feedback.h"
#include "keyboard/preview/keyboard_test_field.h"
#include "keyboard/widget/keyboard.h"
#include "ui/input/game_input.h"

namespace qeld {

KeyboardPreview::KeyboardPreview(Keyboard& keyboard, KeyboardTestField& field)
    : keyboard(keyboard), field(field) {}

KeyboardPreview& KeyboardPreview::Create(engine::Object& parent, int sortingOrder) {
    // The canvas goes inactive before the preview component is added, so the preview starts hidden
    // until Show.
    const engine::Node canvas = engine::Node::RootCanvas(parent, "Keyboard Preview", sortingOrder);
    const engine::Node root = canvas.Child("Keyboard").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    root.GetRect().SetSizeDelta({0, 0});
    Keyboard& keyboard = root.Add<Keyboard>(root.AddFill(engine::Color::BLACK));
    KeyboardTestField& field = KeyboardTestField::Create(canvas);
    keyboard.SetTarget(&field);
    canvas.GetObject().SetActive(false);
    return canvas.Add<KeyboardPreview>(keyboard, field);
}

void KeyboardPreview::Show() {
    if (Owner().IsActive())
        return;
    // The subscription lives from OnEnable to OnDisable, so option changes made while hidden go
    // unheard; that is why Show applies everything again.
    Owner().SetActive(true);
    ApplyLayout();
    ApplyOptions();
    RefreshTexts();
}

void KeyboardPreview::Hide() {
    if (!Owner().IsActive())
        return;
    Owner().SetActive(false);
    // LateUpdate no longer runs on an inactive object, so the haptic region is refreshed here one
    // last time.
    keyboard.RefreshHapticRegion();
}

void KeyboardPreview::RefreshTexts() {
    field.SetPlaceholder(Localizer::Localize(PLACEHOLDER_KEY));
}

float KeyboardPreview::TopScreenY() const {
    return IsActiveAndEnabled() ? field.TopScreenY() : 0;
}

void KeyboardPreview::ApplyLayout() {
    const engine::Device* device = engine::Device::Inst();
    // Without a device the size is stored as -1, which differs from a real screen size, so Update
    // lays out again once a device exists.
    lastScreen = device ? device->ScreenSize() : engine::Vec2i(-1);
    const std::string locale = device ? device->services.Locale() : std::string();
    KeyboardLayoutResolver::ApplyTo(keyboard, KeyboardLayoutOption::Current(locale));
}

void KeyboardPreview::ApplyOptions() {
    keyboard.SetFeedback(KeyboardFeedbackOption::Resolve(keyboard.look));
    // The option is a percentage: 40 becomes 0.4.
    keyboard.SetSquish(OptionHolder::GetFloat("Keyboard squish", 0) / 100);
    keyboard.SetBacklight(KeyboardBacklightOption::Current());
}

void KeyboardPreview::OnEnable() {
    optionChanged = OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        // The order of the tests matters: layout and a squish under a pressed pointer would also
        // match the "Keyboard " prefix further down. A squish changed with no pointer down does
        // reach that prefix test and applies at once.
        if (option == "Keyboard layout")
            ApplyLayout();
        else if (option == "Keyboard squish" && GameInput::PrimaryPointerPressed())
            squishWaits = true;
        else if (option.starts_with("Keyboard ") && option != "Keyboard type")
            ApplyOptions();
        else if (option == "volume")
            keyboard.RefreshFeedback();
        else if (option == "language")
            RefreshTexts();
    });
}

void KeyboardPreview::OnDisable() {
    optionChanged.Reset();
}

void KeyboardPreview::Update() {
    const engine::Device* device = engine::Device::Inst();
    if (device && device->ScreenSize() != lastScreen)
        ApplyLayout();
    if (squishWaits && !GameInput::PrimaryPointerPressed()) {
        squishWaits = false;
        ApplyOptions();
    }
}

void KeyboardPreview::LateUpdate() {
    keyboard.RefreshHapticRegion();
    // Done after Update, which may just have changed the keyboard's height through a new layout or
    // squish.
    field.Stand(static_cast<float>(keyboard.RenderedHeightPixels()));
}

void KeyboardPreview::OnDestroy() {
    // Takes back the pointer that Create gave the keyboard, so the keyboard does not keep a field
    // whose preview is gone.
    keyboard.SetTarget(nullptr);
}

} // namespace qeld
