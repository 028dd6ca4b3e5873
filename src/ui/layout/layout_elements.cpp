/*
 * Answers layout queries with sizes derived from a ratio, from the other axis or from drawn text.
 * Some of these rest on sizes that a layout pass itself changes, so the elements remember what
 * they used, or listen for a resize, and mark the layout dirty when it no longer holds.
 * LabelBesideIcon goes further and updates layouts on the spot in LateUpdate to measure its text.
 */
#include "ui/layout/layout_elements.h"

#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "ui/layout/better_content_size_fitter.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float SMALLEST_ASPECT = 0.01f;
constexpr float WIDTH_TOLERANCE = 0.25f;
constexpr float SIZE_TOLERANCE = 0.05f;

} // namespace

void OverridingLayoutElement::OnEnable() {
    MarkLayoutDirty(GetRect());
}

void OverridingLayoutElement::OnDisable() {
    MarkLayoutDirty(GetRect());
}

Vec2 FixedSizeLayoutElement::ReferenceSize() const {
    const bool ofParent = settings.aspectReference == AspectReference::Parent && GetRect().ParentRect();
    return ofParent ? ParentInnerSize(GetRect()) : GetRect().Size();
}

LayoutSizes FixedSizeLayoutElement::Sizes(Axis axis) {
    const SizeMode mode = axis == X ? settings.widthMode : settings.heightMode;
    // With both axes on a ratio each would derive from the other, so neither asks for anything.
    const bool circular =
        settings.widthMode == SizeMode::AspectRatio && settings.heightMode == SizeMode::AspectRatio;
    if (mode == SizeMode::Unconstrained || circular)
        return {};

    float size = settings.size[axis];
    if (mode == SizeMode::AspectRatio) {
        // Remembers the reference so that LateUpdate can tell when it has changed. With a
        // reference of 300 by 100 and a ratio of 2, the width is 200 or the height 150.
        const Vec2 reference = usedReferenceSize.emplace(ReferenceSize());
        const float ratio = settings.aspectRatio;
        size = ratio <= 0 ? 0 : axis == X ? reference.y * ratio : reference.x / ratio;
    }
    return {size, size, 0};
}

void FixedSizeLayoutElement::LateUpdate() {
    if (usedReferenceSize)
        SetAndMarkLayout(*usedReferenceSize, ReferenceSize());
}

void AspectRatioLayoutElement::SetAspect(float value) {
    // The floor keeps the division in Sizes finite.
    SetAndMarkLayout(aspect, std::max(value, SMALLEST_ASPECT));
}

LayoutSizes AspectRatioLayoutElement::Sizes(Axis axis) {
    const float height = GetRect().Size().x / aspect;
    return axis == Y ? LayoutSizes{.min = height, .preferred = height} : LayoutSizes{};
}

void AspectRatioLayoutElement::OnRectResized() {
    // A rebuild that resized it already asked for its height.
    if (!engine::IsRebuildingLayout())
        MarkLayoutDirty(GetRect());
}

LayoutSizes KeepWholeLayoutElement::Sizes(Axis axis) {
    return axis == X ? LayoutSizes{.min = SizesOf(GetRect(), X, this).preferred} : LayoutSizes{};
}

LayoutSizes LabelBesideIcon::Sizes(Axis axis) {
    return axis == X ? LayoutSizes{.preferred = width} : LayoutSizes{};
}

void LabelBesideIcon::LateUpdate() {
    Label* label = Owner().Get<Label>();
    if (!label)
        return;
    const float roomHeight = GetRect().ParentRect() ? ParentInnerSize(GetRect()).y : GetRect().Size().y;
    // Leaves out the label's own width, which Fit changes and which would set off another fit.
    Measured now{label->Text(), roomHeight, icon && icon->Owner().IsActiveInHierarchy()};
    if (measured == now)
        return;
    Fit(*label, now.withIcon);
    measured = std::move(now);
}

void LabelBesideIcon::Fit(Label& label, bool withIcon) {
    // Drops the earlier request first, so that the text is measured without it.
    SetAndMarkLayout(width, -1.0f);
    label.SetAutoSize(Label::SizeRange{smallestSize, largestSize});
    UpdateLayoutsNow();

    float largest = largestSize;
    const std::optional<Rect> letters = label.Layout().InkBounds();
    if (withIcon && letters && letters->Height() > 0) {
        // A font size of 40 with letters 30 tall beside an icon 24 tall gives a limit of 32.
        const float limit = label.FontSize() * icon->Size().y / letters->Height();
        if (limit < largestSize - SIZE_TOLERANCE) {
            largest = limit;
            label.SetAutoSize(Label::SizeRange{std::min(smallestSize, limit), limit});
            UpdateLayoutsNow();
        }
    }

    // Scales the preferred width from the largest size to the drawn one: 200 at size 32 becomes
    // 175 at 28.
    const float drawnWidth = label.PreferredWidth() * label.FontSize() / largest;
    if (drawnWidth < GetRect().Size().x - WIDTH_TOLERANCE)
        SetAndMarkLayout(width, drawnWidth);
}

void OneLineLabel::Apply(Label& label) {
    label.SetWrap(false);
    const float size = label.Format().size;
    // A label that already auto-sizes keeps its range. Otherwise size 24 gives 18 to 24, and size
    // 14 gives 14 to 14.
    if (!label.AutoSize())
        label.SetAutoSize(Label::SizeRange{std::min(size, SMALLEST_SIZE), size});
}

} // namespace qeld
