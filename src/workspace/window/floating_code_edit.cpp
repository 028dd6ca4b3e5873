#include "workspace/window/floating_code_edit.h"

#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "workspace/screen_metrics.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr float LARGE_SCREEN_MM = 100;
// Short side over long side; an unfolded phone is about square.
constexpr float LARGE_SCREEN_SHAPE = 0.8f;

bool IsLargeScreenDevice() {
    const engine::Vec2 screen = ScreenSize();
    return DisplayMetrics::ShortSideMm() >= LARGE_SCREEN_MM ||
           std::min(screen.x, screen.y) >= LARGE_SCREEN_SHAPE * std::max(screen.x, screen.y);
}

} // namespace

bool FloatingCodeEdit::DeviceQualifies() {
    return Override ? *Override : IsLargeScreenDevice() && HardwareKeyboardConnected();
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
