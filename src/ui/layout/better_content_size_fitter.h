#pragma once

#include "engine/base/event.h"
#include "engine/canvas/layout/layout_element.h"

namespace qeld {

// Fits its rectangle to its content, up to its parent's inner size or a maximum. Under a group that sizes
// its children it leaves the sizing to that group and only reports what it needs.
class BetterContentSizeFitter : public engine::Widget,
                                public engine::ILayoutElement,
                                public engine::ISelfSizer {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize, Contained, MaxSize };

    BetterContentSizeFitter(FitMode horizontal, FitMode vertical, engine::Vec2 maxSize = engine::Vec2(0))
        : fit{horizontal, vertical}, maxSize(maxSize) {}

    void SetFit(engine::Axis axis, FitMode mode) { SetAndMarkLayout(fit[axis], mode); }
    void SetMaxSize(engine::Vec2 value) { SetAndMarkLayout(maxSize, value); }

    // The most width that the content can get.
    float AvailableWidth();

    engine::LayoutSizes Sizes(engine::Axis axis) override;
    int LayoutPriority() const override { return 2; }
    void SizeSelf(engine::Axis axis) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectResized() override;

private:
    float Cap(engine::Axis axis) const;
    bool ParentControls(engine::Axis axis) const;
    void FollowParentSize();

    FitMode fit[2];
    engine::Vec2 maxSize;
    engine::Vec2 lastParentSize{0};
    engine::Subscription willDraw;
};

// The size of the rectangle's parent less the padding of that parent's layout group.
engine::Vec2 ParentInnerSize(const engine::RectTransform& rect);

} // namespace qeld
