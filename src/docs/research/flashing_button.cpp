/*
 * Drives the button's brightness from a sine of the clock until a click sets a flag, which a later
 * update reads to switch the component off.
 */
#include "docs/research/flashing_button.h"

#include "engine/scene/time.h"
#include "saves/tutorial_progress.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"

namespace qeld {
namespace {

constexpr float LOWEST_BRIGHTNESS = 1.2f;
constexpr float BRIGHTNESS_SWING = 0.2f;
// Radians per second.
constexpr double FLASH_SPEED = 1;

} // namespace

void FlashingButton::OnCreated() {
    Keep(coloredButton.OnClick().Subscribe([] { TutorialProgress::MarkTipDone(PRESSED_FLAG); }));
}

void FlashingButton::Update() {
    if (TutorialProgress::IsTipDone(PRESSED_FLAG) || sim.IsUnlocked("loops")) {
        // Plain brightness has to come back first, since a disabled component gets no further
        // update to restore it.
        coloredButton.UpdateColor(1);
        SetEnabled(false);
    } else if (TutorialProgress::MainDone() && sim.GetNumItem(StringIds::GetItemId("hay")) >= 1) {
        const auto wave = static_cast<float>(std::sin(engine::Time::Now() * FLASH_SPEED));
        // The wave runs from -1 to 1, so the brightness swings between 1.2 and 1.6.
        coloredButton.UpdateColor(LOWEST_BRIGHTNESS + BRIGHTNESS_SWING * (wave + 1));
    }
}

} // namespace qeld
