/*
 * Finds the object that a hit stands for and passes the tooltip's questions on to its handler. The
 * handler is looked up once, at construction. Without one, the answers are no info and the default
 * trigger modes.
 */
#include "workspace/tooltip/tooltip_accessor.h"

#include "engine/canvas/events/raycast.h"
#include "ui/input/touch_controller.h"

namespace qeld {

TooltipAccessor::TooltipAccessor(engine::Object* object)
    : target(object),
      tooltipHandler(object ? object->Get<ITooltipHandler>() : nullptr),
      hadTarget(object != nullptr) {}

TooltipAccessor TooltipAccessor::OfHit(engine::Object* hit) {
    if (!hit || hit->Get<WorldSurface>())
        return {};
    for (engine::Object* object = hit; object; object = object->Parent()) {
        if (object->Get<ITooltipHandler>())
            return TooltipAccessor(object);
    }
    // Even without a handler the hit object becomes a target, so hovering over it replaces the
    // previous target and ends that tooltip.
    return TooltipAccessor(hit);
}

TooltipAccessor TooltipAccessor::At(engine::Vec2 screenPoint) {
    return OfHit(engine::Raycast(screenPoint));
}

bool TooltipAccessor::IsGone() const {
    // The flag tells a target that has vanished from an accessor that never had one, which is not
    // gone. A hidden parent counts as hiding the target.
    return hadTarget && (!target || target->IsDestroyed() || !target->IsActiveInHierarchy());
}

std::optional<TooltipInfo> TooltipAccessor::GetTooltipInfo(std::function<void()> updateTooltip) const {
    return tooltipHandler ? tooltipHandler->GetTooltipInfo(std::move(updateTooltip)) : std::nullopt;
}

void TooltipAccessor::TooltipGone() const {
    if (tooltipHandler)
        tooltipHandler->TooltipGone();
}

TouchTriggerMode TooltipAccessor::GetTouchTriggerMode() const {
    return tooltipHandler ? tooltipHandler->GetTouchTriggerMode() : TouchTriggerMode::Default;
}

TouchTriggerMode TooltipAccessor::GetMouseTriggerMode() const {
    return tooltipHandler ? tooltipHandler->GetMouseTriggerMode() : TouchTriggerMode::Default;
}

bool TooltipAccessor::OpensOnTap() const {
    const TouchTriggerMode mode = GetTouchTriggerMode();
    return mode == TouchTriggerMode::TapToToggle || mode == TouchTriggerMode::TapToConfirm;
}

} // namespace qeld
