/*
 * Derives the screen's shape and physical width from a DisplayFacts value. Only OfDevice reads the
 * device, so the rest can be worked out for made-up facts, and unknown values are replaced before
 * they are used in a division.
 */
#include "platform/screen_class.h"

#include "engine/device/device.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr float MM_PER_INCH = 25.4f;

} // namespace

DisplayFacts DisplayFacts::OfDevice() {
    const engine::Device* device = engine::Device::Inst();
    // Without a device all facts are 0, which ends up as neither foldable nor large.
    if (!device)
        return {};
    return {device->ScreenSize(), device->Dpi(), device->NativeDisplayPx()};
}

int ScreenClass::CurrentSlot(const DisplayFacts& facts) {
    // An exactly square screen counts as landscape.
    return facts.screen.x >= facts.screen.y ? LANDSCAPE_SLOT : PORTRAIT_SLOT;
}

float ScreenClass::ScreenDpi(const DisplayFacts& facts) {
    return facts.dpi > 0 ? facts.dpi : FALLBACK_SCREEN_DPI;
}

engine::Vec2i ScreenClass::NativeDisplayPx(const DisplayFacts& facts) {
    return facts.native.x > 0 && facts.native.y > 0 ? facts.native : facts.screen;
}

float ScreenClass::Squareness(const DisplayFacts& facts) {
    const engine::Vec2i native = NativeDisplayPx(facts);
    const int longer = std::max(native.x, native.y);
    if (longer <= 0)
        return 0;
    // A panel of 2000 by 1700 gives 0.85 and passes for a foldable; 2400 by 1080 gives 0.45 and
    // does not.
    return static_cast<float>(std::min(native.x, native.y)) / static_cast<float>(longer);
}

bool ScreenClass::IsFoldable(const DisplayFacts& facts) {
    return Squareness(facts) >= FOLDABLE_SQUARENESS_THRESHOLD;
}

float ScreenClass::PhysicalWidthMm(const DisplayFacts& facts, int slot) {
    const engine::Vec2i native = NativeDisplayPx(facts);
    const int side = slot == LANDSCAPE_SLOT ? std::max(native.x, native.y) : std::min(native.x, native.y);
    // For example, 1080 pixels at 400 dpi are 2.7 inches, or 68.6 mm.
    return static_cast<float>(side) / ScreenDpi(facts) * MM_PER_INCH;
}

bool ScreenClass::IsWideScreen(const DisplayFacts& facts, int slot) {
    return IsFoldable(facts) || PhysicalWidthMm(facts, slot) >= PHONE_TABLET_WIDTH_THRESHOLD_MM;
}

bool ScreenClass::IsLargeScreenDevice(const DisplayFacts& facts) {
    // The portrait slot measures the shorter side, so turning the device does not change the
    // answer.
    return IsWideScreen(facts, PORTRAIT_SLOT);
}

bool ScreenClass::IsLargeScreenDevice() {
    return IsLargeScreenDevice(DisplayFacts::OfDevice());
}

} // namespace qeld
