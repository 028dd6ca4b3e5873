/*
 * Works out how large a rectangle should be from its content and a cap taken from the parent or a
 * fixed maximum. A layout group asks through Sizes; where no group controls the axis, SizeSelf
 * writes the same preferred size to the rectangle. Before drawing, FollowParentSize compares the
 * parent's inner size with the last one, so that contained axes are measured again after a change.
 */
#include "ui/layout/better_content_size_fitter.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_group.h"

#include <limits>

namespace qeld {
namespace {

using namespace engine;

LayoutGroup* ParentGroup(const RectTransform& rect) {
    LayoutGroup* group = rect.ParentRect() ? rect.ParentRect()->Owner().Get<LayoutGroup>() : nullptr;
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}

} // namespace

Vec2 ParentInnerSize(const RectTransform& rect) {
    if (!rect.ParentRect())
        return Vec2(0);
    const LayoutGroup* group = ParentGroup(rect);
    // Clamped because the padding can exceed the parent: a width of 10 less 16 of padding gives 0,
    // not -6.
    return glm::max(rect.ParentRect()->Size() - (group ? group->Padding().Total() : Vec2(0)), Vec2(0));
}

float BetterContentSizeFitter::Cap(Axis axis) const {
    if (fit[axis] == FitMode::MaxSize)
        return maxSize[axis];
    if (fit[axis] == FitMode::Contained && GetRect().ParentRect())
        return ParentInnerSize(GetRect())[axis];
    return std::numeric_limits<float>::infinity();
}

float BetterContentSizeFitter::AvailableWidth() {
    const float cap = Cap(X);
    return std::isfinite(cap) ? cap : SizesOf(GetRect(), X, this).preferred;
}

LayoutSizes BetterContentSizeFitter::Sizes(Axis axis) {
    if (fit[axis] == FitMode::Unconstrained)
        return {};
    const LayoutSizes content = SizesOf(GetRect(), axis, this);
    const float wanted = fit[axis] == FitMode::MinSize ? content.min : content.preferred;
    // Content with a minimum of 100 and a preferred size of 400, contained in 280, reports 100 and
    // 280.
    return {std::min(content.min, Cap(axis)), std::min(wanted, Cap(axis)), 0};
}

bool BetterContentSizeFitter::ParentControls(Axis axis) const {
    const LayoutGroup* group = ParentGroup(GetRect());
    return group && group->ControlsChildSize(axis) && !engine::IgnoresLayout(GetRect());
}

void BetterContentSizeFitter::SizeSelf(Axis axis) {
    if (fit[axis] != FitMode::Unconstrained && !ParentControls(axis))
        GetRect().SetSize(axis, Sizes(axis).preferred);
}

void BetterContentSizeFitter::FollowParentSize() {
    // Nothing else reads lastParentSize; it serves to notice a change.
    if (fit[X] == FitMode::Contained || fit[Y] == FitMode::Contained)
        SetAndMarkLayout(lastParentSize, ParentInnerSize(GetRect()));
}

void BetterContentSizeFitter::OnEnable() {
    willDraw = CanvasSystem::Inst()->willDraw.Subscribe([this] { FollowParentSize(); });
    MarkLayoutDirty(GetRect());
}

void BetterContentSizeFitter::OnDisable() {
    // The callback captures this, so it must not outlive the enabled state.
    willDraw = {};
    MarkLayoutDirty(GetRect());
}

void BetterContentSizeFitter::OnRectResized() {
    MarkLayoutDirty(GetRect());
}

} // namespace qeld
