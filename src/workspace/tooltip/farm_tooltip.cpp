/*
 * Feeds the pointer to the farm's hover logic in every update and hands the answer to the tooltip.
 * Update first settles whether the pointer still rests where a screen covered the farm, because
 * ReadPointer reports that as blocked. The sim then answers with a block's tooltip or with none,
 * and a sound plays only when the tooltip says that it newly shows.
 */
#include "workspace/tooltip/farm_tooltip.h"

#include "engine/device/device.h"
#include "engine/gfx/camera.h"
#include "engine/scene/time.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "ui/sound/ui_sounds.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/screen_metrics.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr int RIGHT_BUTTON = 1;

// A lifted finger goes on pointing at the place that it tapped or held still, but not after a pan or a pinch.
bool FingerPoints(const GestureRecognizer& touch) {
    return touch.PressActive() || touch.LongPressActive() || touch.PreviousTouchPoints();
}

bool PointerInsideWindow() {
    return engine::Device::Inst()->hasFocus && ScreenRect().Contains(GameInput::PointerPosition());
}

TooltipInfo ToInfo(BlockTooltip block) {
    return {.text = std::move(block.text),
            .delay = BlockTooltip::DELAY_SECONDS,
            .itemBlock = std::move(block.itemBlock),
            .groundItemBlock = std::move(block.groundItemBlock)};
}

} // namespace

void FarmTooltip::Update() {
    if (IsOpen(workspace.overlays.menu) || IsOpen(workspace.overlays.researchMenu))
        coveredAt = GameInput::PointerScreenPosition();
    else if (coveredAt != GameInput::PointerScreenPosition())
        coveredAt.reset();

    std::optional<BlockTooltip> block = workspace.sim.UpdateHover(ReadPointer(), engine::Time::Now());
    std::optional<TooltipInfo> info = block ? std::optional(ToInfo(std::move(*block))) : std::nullopt;
    // A block's tooltip opens beside the pointer, which may rest next to an error's message.
    if (info)
        info->neighbours = [&workspace = workspace] { return ErrorMessagesOnScreen(workspace); };
    // An empty answer is handed on too, since that is what dismisses the tooltip of a block that
    // the pointer has left.
    if (tooltip.SetTooltipImmediate(std::move(info)))
        UISounds::Play(SoundEffectType::TooltipAppeared);
}

FarmPointer FarmTooltip::ReadPointer() const {
    const TouchController& touch = *TouchController::Inst();
    const bool isTouch = CustomStandaloneInputModule::UsesTouch();
    // The previous touch counts as well: a lifted finger goes on pointing, so a tap on a control
    // has to keep blocking the farm behind it.
    const bool overControl = isTouch && (touch.IsOverUi() || touch.PreviousIsOverUi());
    // Another target's tooltip blocks the farm, but the farm's own does not, or it would shut
    // itself off one update after it appeared.
    return {.ray = camera.CurrentView().ScreenPointToRay(GameInput::PointerScreenPosition()),
            .sceneScale = sceneScaler.GetTransform().LocalToWorld(),
            .isTouch = isTouch,
            .usable = isTouch ? FingerPoints(touch) : PointerInsideWindow(),
            .pressed = GameInput::PrimaryPointerPressed() || GameInput::GetMouseButton(RIGHT_BUTTON),
            .previousTouchWasShortPress = touch.PreviousTouchType() == TouchType::ShortPress,
            .blocked = overControl || coveredAt || !tooltip.CanShowTooltipImmediate()};
}

} // namespace qeld
