/*
 * Measures and places children in a row or column. MeasureChildren sums their wishes along the
 * direction and takes the largest across it; Arrange later splits the group's actual size. Both
 * take the wishes from ChildSizes, so that totals and slots agree.
 */
#include "engine/canvas/layout/linear_layout.h"

#include "engine/canvas/layout/layout.h"

#include <algorithm>

namespace qeld::engine {

LinearLayoutGroup::LinearLayoutGroup(Axis direction, const LinearLayoutStyle& style)
    : LayoutGroup(style.padding, style.alignment),
      direction(direction),
      spacing(style.spacing),
      control{style.controlWidth, style.controlHeight},
      expand{style.expandWidth, style.expandHeight} {}

void LinearLayoutGroup::SetSpacing(float value) {
    SetAndMarkLayout(spacing, value);
}

void LinearLayoutGroup::SetControlsChildSize(Axis axis, bool value) {
    SetAndMarkLayout(control[axis], value);
}

void LinearLayoutGroup::SetExpandsChildren(Axis axis, bool value) {
    SetAndMarkLayout(expand[axis], value);
}

LayoutSizes LinearLayoutGroup::ChildSizes(RectTransform& child, Axis axis) const {
    const float ownSize = child.Size()[axis];
    // A child that keeps its own size asks for exactly that as minimum and preferred, so its slot
    // is never squeezed.
    LayoutSizes sizes = control[axis] ? SizesOf(child, axis) : LayoutSizes{ownSize, ownSize, 0};
    if (expand[axis])
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::MeasureChildren(Axis axis) {
    const auto combine = [&](float total, float value) {
        return axis == direction ? total + value : std::max(total, value);
    };
    LayoutSizes total{0, 0, 0};
    for (RectTransform* child : Children()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }

    float fixedRoom = Padding().Total()[axis];
    // An empty list is left out because the unsigned size() - 1 would wrap around.
    if (axis == direction && !Children().empty())
        fixedRoom += spacing * static_cast<float>(Children().size() - 1);
    return {total.min + fixedRoom, total.preferred + fixedRoom, total.flexible};
}

void LinearLayoutGroup::Arrange(Axis axis) {
    if (axis == direction)
        ArrangeAlong();
    else
        ArrangeAcross(axis);
}

void LinearLayoutGroup::ArrangeAlong() {
    const Axis axis = direction;
    const LayoutSizes total = LayoutGroup::Sizes(axis);
    const float room = GetRect().Size()[axis];
    const float spare = std::max(room - total.preferred, 0.0f);
    const float sparePerShare = total.flexible > 0 ? spare / total.flexible : 0;
    // Padding and spacing sit in both totals and cancel out. Two children of minimum 50 and
    // preferred 100 with spacing 10 total 110 and 210; a room of 160 gives 0.5, so each gets 75.
    const float towardPreferred =
        total.preferred > total.min ? Clamp01((room - total.min) / (total.preferred - total.min)) : 0;

    // With a flexible child the content fills the room and alignment moves nothing; otherwise the
    // room beyond the preferred sizes is left to the alignment.
    const float used = total.flexible > 0 ? room : std::min(room, total.preferred);
    float offset = StartOffset(axis, used - Padding().Total()[axis]);
    for (RectTransform* child : Children()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float slot =
            std::lerp(sizes.min, sizes.preferred, towardPreferred) + sizes.flexible * sparePerShare;
        PlaceInSlot(*child, axis, offset, slot);
        offset += slot + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis) {
    const float room = GetRect().Size()[axis] - Padding().Total()[axis];
    for (RectTransform* child : Children()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        // The minimum wins over the room: with a room of 80, minimum 90 and preferred 100, the
        // slot is 90 and sticks out.
        const float slot = std::max(sizes.min, sizes.flexible > 0 ? room : std::min(room, sizes.preferred));
        PlaceInSlot(*child, axis, StartOffset(axis, slot), slot);
    }
}

void LinearLayoutGroup::PlaceInSlot(RectTransform& child, Axis axis, float offset, float slot) const {
    const float size = control[axis] ? slot : child.Size()[axis];
    // A child that keeps its size is aligned within the slot: 100 in a slot of 150 moves in by 25
    // when centred.
    child.SetInsetAndSize(axis, offset + (slot - size) * AlignmentFraction(axis), size);
}

} // namespace qeld::engine
