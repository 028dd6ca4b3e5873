/*
 * Answers questions about the screen from a fixed profile and the screen size, which may change.
 * Lengths in millimetres go through Pixels, which asks Dpi, so the notch, the safe area and the
 * corners scale with the window. Key ticks pass from keyFeedback through keyTicks to vibrated.
 */
#include "engine/device/device.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr float MM_PER_INCH = 25.4f;
constexpr float MONITOR_DPI = 96;
// A notch is a rounded bar over the middle part of the screen's shorter side.
constexpr float NOTCH_WIDTH_SHARE = 0.3f;

} // namespace

// keyTicks is declared last in the class, so it is built after keyFeedback and vibrated and
// destroyed before them.
Device::Device(DeviceProfile chosen, DeviceServices& services)
    : profile(std::move(chosen)),
      services(services),
      hardwareKeyboardConnected(profile.hasHardwareKeyboard),
      mouseConnected(profile.hasMouse),
      screenSize(profile.screenSize),
      keyTicks(keyFeedback.tapped.Subscribe([this](int effect) {
          if (profile.hasVibrator)
              vibrated.Raise(VibrationRequest{.predefinedEffect = effect});
      })) {
    Register();
}

Device::~Device() {
    Unregister();
}

void Device::SetHardwareKeyboardConnected(bool connected) {
    // The new state is stored before the event, so a handler already reads false. Repeating a
    // state raises nothing.
    if (std::exchange(hardwareKeyboardConnected, connected) && !connected)
        keyboardRemoved.Raise();
}

bool DisplayRequest::ShowsTextBeamAt(Vec2 fraction) const {
    if (!cursor.picture.empty())
        return false;
    return std::ranges::any_of(textBeamBands, [&](const Rect& band) {
        // The far edges are excluded, so a point where two bands meet belongs to one of them.
        return fraction.x >= band.min.x && fraction.x < band.max.x && fraction.y >= band.min.y &&
               fraction.y < band.max.y;
    });
}

float Device::Dpi() const {
    if (!profile.shortSideMm)
        return MONITOR_DPI;
    // The upright phone has 432 pixels on 68 mm, about 161 DPI. Half the window gives half the
    // density, so the notch keeps its share of the screen.
    return static_cast<float>(std::min(screenSize.x, screenSize.y)) / *profile.shortSideMm * MM_PER_INCH;
}

Rect Device::SafeArea() const {
    Rect area{Vec2(0), Vec2(screenSize)};
    // y grows upwards, so a notch at the top lowers max.y. On the phone 5 mm make 32 pixels, and
    // the area ends at 904 of 936.
    if (IsLandscape())
        area.min.x += Pixels(profile.notchMm);
    else
        area.max.y -= Pixels(profile.notchMm);
    return area;
}

std::vector<Rect> Device::DisplayCutouts() const {
    const float depth = Pixels(profile.notchMm);
    if (depth <= 0)
        return {};
    const Vec2 size(screenSize);
    if (IsLandscape()) {
        const float length = size.y * NOTCH_WIDTH_SHARE;
        const float bottom = (size.y - length) / 2;
        return {Rect{Vec2(0, bottom), Vec2(depth, bottom + length)}};
    }
    const float length = size.x * NOTCH_WIDTH_SHARE;
    const float left = (size.x - length) / 2;
    return {Rect{Vec2(left, size.y - depth), Vec2(left + length, size.y)}};
}

float Device::CornerRadius() const {
    return Pixels(profile.cornerRadiusMm);
}

std::optional<float> Device::FrameRateLimit() const {
    if (display.vSyncCount > 0) {
        // A vSyncCount of 2 on a 60 Hz panel gives 30, whatever targetFrameRate says. The fallback
        // needs at least one rate in the profile.
        const float panelRate = display.refreshRate > 0 ? display.refreshRate : profile.refreshRates.front();
        return panelRate / static_cast<float>(display.vSyncCount);
    }
    return display.targetFrameRate > 0 ? std::optional<float>(display.targetFrameRate) : std::nullopt;
}

float Device::Pixels(float millimetres) const {
    return std::round(millimetres / MM_PER_INCH * Dpi());
}

} // namespace qeld::engine
