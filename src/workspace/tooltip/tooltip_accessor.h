#pragma once

#include "ui/widgets/tooltip_info.h"

namespace qeld {

// A possible target of the tooltip, and the way to its handler. It holds neither alive, and for an object
// without a handler it answers as one that has no tooltip.
class TooltipAccessor {
public:
    TooltipAccessor() = default;
    explicit TooltipAccessor(engine::Object* object);

    // What a ray that hit this object stands for: the nearest object at or above it with a handler, or
    // else itself. The surface in front of the farm stands for nothing.
    static TooltipAccessor OfHit(engine::Object* hit);
    static TooltipAccessor At(engine::Vec2 screenPoint);

    engine::Object* Target() const { return target; }
    // There was a target, and it has been destroyed or hidden since.
    bool IsGone() const;

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) const;
    void TooltipGone() const;
    TouchTriggerMode GetTouchTriggerMode() const;
    TouchTriggerMode GetMouseTriggerMode() const;

    // Its touch mode is TapToToggle or TapToConfirm.
    bool OpensOnTap() const;

private:
    engine::Ref<engine::Object> target;
    engine::Ref<ITooltipHandler> tooltipHandler;
    bool hadTarget = false;
};

} // namespace qeld
