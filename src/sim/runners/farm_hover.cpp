/*
 * Tells frame by frame when the block under the pointer changes and when its tooltip is due, and
 * builds that tooltip from the live farm. Update carries the hovered block, the time it was
 * entered and the last press from one frame to the next. DescribeBlock uses none of that state: it
 * puts what stands on the block first and the ground below it after.
 */
#include "sim/runners/farm_hover.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/entities/growable.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "script/values/operations/code_utilities.h"
#include "sim/farm.h"

namespace qeld {
namespace {

using CodeUtilities::LocalizeAndFormat;

constexpr float MOUSE_HOVER_DELAY = 0.4f;

std::u16string Heading(const PyAsset* asset, const std::u16string& description) {
    return u"### `" + CodeUtilities::ToShortString(Value::Asset(asset)) + u"`\n" + description + u"\n\n";
}

std::u16string MeasureLine(const Farm& farm, const Value& measured) {
    if (measured.IsNone() || !farm.IsUnlocked("measure"))
        return {};
    return u"`measure(): " + CodeUtilities::ToShortString(measured) + u"`\n\n";
}

void DescribeEntity(const Farm& farm, const Entity& entity, BlockTooltip& tooltip) {
    tooltip.text += Heading(entity.objectSO, Localizer::Localize(entity.objectSO->description));
    const auto* growable = dynamic_cast<const Growable*>(&entity);
    if (growable && entity.objectSO->className != "Apple") {
        // The fraction becomes a percentage here: 0.25 is handed to the text as 25.
        const double percent = growable->GrownPercent() * 100;
        tooltip.text +=
            LocalizeAndFormat("runtime_growable_tooltip", {growable->GrowTime().Seconds(), percent});
        tooltip.text += u"\n\n";
    }
    tooltip.text += MeasureLine(farm, entity.Measure());

    tooltip.itemBlock = entity.GetYield();
    if (!tooltip.itemBlock.IsEmpty())
        tooltip.text += Localizer::Localize("runtime_entity_tooltip") + u"\n";
}

// Hardness and stability are the block's own, while the water is that of its whole column.
std::u16string GroundFigures(const GroundData::Ground& block, double waterVolume) {
    return LocalizeAndFormat("runtime_ground_hardness_tooltip", {static_cast<double>(block.hardness)}) +
           u"\n" +
           LocalizeAndFormat("runtime_ground_stability_tooltip", {static_cast<double>(block.stability)}) +
           u"\n" + LocalizeAndFormat("runtime_ground_water_tooltip", {waterVolume}) + u"\n\n";
}

} // namespace

FarmHover::Result FarmHover::Update(const FarmPointer& pointer, std::optional<engine::Vec3i> block,
                                    double now) {
    // This has to look at hoveredBlock before the press clears it below. A press that begins on
    // another block leaves nothing to deselect, so that block's tooltip can show after the
    // release.
    if (pointer.isTouch && pointer.pressed && !prevPointerPressed)
        touchDeselectBlock = block == hoveredBlock ? block : std::nullopt;
    prevPointerPressed = pointer.pressed;

    const bool tappedAgain =
        pointer.isTouch && pointer.previousTouchWasShortPress && block == touchDeselectBlock;
    if (!block || !pointer.usable || pointer.pressed || pointer.blocked || tappedAgain) {
        // Forgetting the block makes the delay start anew when the pointer comes back to it.
        hoveredBlock.reset();
        return Result::Nothing;
    }
    if (block != hoveredBlock) {
        hoveredBlock = block;
        lastHoveredTime = now;
        return Result::BlockChanged;
    }
    // A mouse that enters at 10.0 s gets its tooltip in the first frame after 10.4 s, a finger in
    // the next frame with a later time. The answer then stays TooltipDue while the pointer rests.
    return now - lastHoveredTime > (pointer.isTouch ? 0 : MOUSE_HOVER_DELAY) ? Result::TooltipDue
                                                                             : Result::Nothing;
}

std::optional<BlockTooltip> DescribeBlock(Farm& farm, engine::Vec3i block) {
    const std::optional<GroundData::Ground> tile = farm.grid.TryGetExistingGroundAt(block);
    if (!tile)
        return std::nullopt;

    BlockTooltip tooltip;
    // Depth is shown as a positive number: a block at z = -3 reads z = 3.
    tooltip.text = engine::Format(u"`x = {0}, y = {1}, z = {2}`\n\n", block.x, block.y, -block.z);

    const GridManager::Cell& cell = farm.grid.CellAt({block.x, block.y});
    // The cell serves the whole column, so its entity belongs only to the block at the cell's
    // depth.
    const Entity* entity = block.z == cell.depth ? cell.entity.get() : nullptr;
    if (entity)
        DescribeEntity(farm, *entity, tooltip);

    const GroundSO& ground = *tile->groundSo;
    GridController* controller = ground.GetController(farm.grid);
    tooltip.text += Heading(&ground, Localizer::Localize(ground.description));
    // An entity's measurement takes precedence, so the ground's is left out wherever something
    // stands on it.
    if (controller && !entity)
        tooltip.text += MeasureLine(farm, controller->Measure(block));
    tooltip.text += GroundFigures(*tile, cell.waterVolume);

    tooltip.groundItemBlock = ground.GetDrops(farm);
    if (!tooltip.groundItemBlock.IsEmpty())
        tooltip.text += Localizer::Localize("runtime_ground_tooltip") + u"\n";
    if (controller)
        tooltip.groundItemBlock.Add(controller->GetHoveredTooltip(tooltip.text));
    return tooltip;
}

} // namespace qeld
