/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position. Setters
 * of these values lead to Resolve, which calls AnnounceResize if size or pivot changed; that
 * resolves the children in turn, then marks drawing and the parent's layout group and tells the
 * widgets. Positions and parents set through Transform arrive in the handlers at the end, which
 * bring the stored values back in step.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"

namespace qeld::engine {
namespace {

Affine ToScreen(const RectTransform& rect) {
    return Affine::Of(rect.LocalToWorld());
}

Vec2 With(Vec2 vector, Axis axis, float value) {
    vector[axis] = value;
    return vector;
}

} // namespace

RectTransform* RectOf(const Object& object) {
    return dynamic_cast<RectTransform*>(&object.GetTransform());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Resolve();
}

void RectTransform::SetAnchors(Axis axis, float min, float max) {
    SetAnchors(With(anchorMin, axis, min), With(anchorMax, axis, max));
}

void RectTransform::SetPivot(Vec2 value) {
    pivot = value;
    Resolve();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
    Resolve();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    Resolve();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // The inverse of OffsetMin: min 10, max -20 and pivot 0.5 give a delta of -30 and a position
    // of -5.
    anchoredPosition = min + sizeDelta * pivot;
    Resolve();
}

void RectTransform::SetSize(Vec2 value) {
    // In a 400 wide parent with anchors 0 and 1, a width of 300 is stored as -100 and still
    // follows the parent: at 500 it becomes 400.
    SetSizeDelta(value - AnchorBox().Size());
}

void RectTransform::SetSize(Axis axis, float value) {
    SetSizeDelta(With(sizeDelta, axis, value - AnchorBox().Size()[axis]));
}

void RectTransform::SetInsetAndSize(Axis axis, float inset, float length) {
    anchorMin[axis] = anchorMax[axis] = axis == X ? 0 : 1;
    sizeDelta[axis] = length;
    // y grows upward, so down from the top is negative: inset 20, length 50 and a centred pivot
    // give -45.
    anchoredPosition[axis] = axis == X ? inset + length * pivot.x : -inset - length * (1 - pivot.y);
    Resolve();
}

void RectTransform::PlaceOnScreen(const Rect& pixels, float pixelsPerUnit) {
    const RectTransform* parent = ParentRect();
    if (!parent || parent->WorldScale().y <= 0 || pixelsPerUnit <= 0)
        return;
    // Under a parent of world scale 2, 4 pixels per unit need a local scale of 2, and 800 pixels
    // become 200 units.
    SetLocalScale(Vec3(pixelsPerUnit / parent->WorldScale().y));
    SetSize(pixels.Size() / pixelsPerUnit);
    // OnLocalChanged turns this into the matching anchored position.
    SetLocalPosition(Vec3(parent->ToLocal(pixels.min + pixels.Size() * pivot), 0));
}

Rect RectTransform::LocalRect() const {
    return Rect::FromSize(-size * pivot, size);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const auto [min, max] = LocalRect();
    return {ToWorld(min), ToWorld({min.x, max.y}), ToWorld(max), ToWorld({max.x, min.y})};
}

Rect RectTransform::WorldRect() const {
    return ToScreen(*this).Apply(LocalRect());
}

Rect RectTransform::RectIn(const RectTransform& space) const {
    // The two common cases skip the screen, and so stay exact and hold while an ancestor's scale is zero.
    if (&space == this)
        return LocalRect();
    if (&space == ParentRect())
        return ToParent().Apply(LocalRect());
    return (ToScreen(space).Inverse() * ToScreen(*this)).Apply(LocalRect());
}

Affine RectTransform::ToParent() const {
    const Quat q = LocalRotation();
    const Vec3 scale = LocalScale();
    // The x and y columns of the quaternion's rotation matrix, each times its scale. At scale 1, a
    // quarter turn about z sends (1, 0) to (0, 1).
    return {{(1 - 2 * (q.y * q.y + q.z * q.z)) * scale.x, 2 * (q.x * q.y + q.w * q.z) * scale.x},
            {2 * (q.x * q.y - q.w * q.z) * scale.y, (1 - 2 * (q.x * q.x + q.z * q.z)) * scale.y},
            resolvedPosition};
}

Vec2 RectTransform::ToWorld(Vec2 localPoint) const {
    return ToScreen(*this).Apply(localPoint);
}

Vec2 RectTransform::ToLocal(Vec2 worldPoint) const {
    return ToScreen(*this).Inverse().Apply(worldPoint);
}

Vec2 RectTransform::ToLocalVector(Vec2 worldVector) const {
    return ToScreen(*this).Inverse().ApplyToVector(worldVector);
}

bool RectTransform::Contains(Vec2 worldPoint) const {
    // The test for a degenerate transform comes first because ToLocal would answer zero, which is
    // the pivot and often lies inside the rectangle.
    return !ToScreen(*this).IsDegenerate() && LocalRect().Contains(ToLocal(worldPoint));
}

RectTransform* RectTransform::ChildRect(int index) const {
    return index >= 0 && index < ChildCount() ? RectOf(Owner().Child(index)) : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* outermost = nullptr;
    // The last canvas met wins. The walk ends at the first parent that is no rectangle.
    for (const RectTransform* at = this; at; at = at->parentRect)
        outermost = at->attached.canvas ? at->attached.canvas : outermost;
    return outermost;
}

void RectTransform::MarkAppearanceChanged() const {
    MarkPaintChanged();
    NoteRaysChanged();
}

void RectTransform::MarkPaintChanged() const {
    if (Canvas* root = RootCanvas())
        root->appearanceChanged = true;
}

Rect RectTransform::AnchorBox() const {
    // Without a parent rectangle the box is empty and at the origin, so the size equals the size
    // delta and the position the anchored position.
    const Rect parent = parentRect ? parentRect->LocalRect() : Rect{};
    return {parent.min + parent.Size() * anchorMin, parent.min + parent.Size() * anchorMax};
}

void RectTransform::Resolve() {
    const Rect box = AnchorBox();
    // Stored before SetLocalPosition, so that OnLocalChanged recognises the position as written
    // here.
    resolvedPosition = box.min + box.Size() * pivot + anchoredPosition;
    SetLocalPosition({resolvedPosition, LocalPosition().z});

    const Vec2 newSize = box.Size() + sizeDelta;
    // Of this rectangle the children's boxes use only size and pivot, so a plain move stops here.
    if (newSize == size && pivot == resolvedPivot)
        return;
    size = newSize;
    resolvedPivot = pivot;
    AnnounceResize();
}

void RectTransform::AnnounceResize() {
    // Inactive objects take part too, so their geometry stays current; only the marks and calls
    // below are skipped for them. Widgets hear of the resize after the rectangles beneath them are
    // up to date.
    for (int i = 0; i < ChildCount(); ++i) {
        if (RectTransform* child = ChildRect(i))
            child->Resolve();
    }
    if (!Owner().IsActiveInHierarchy())
        return;
    MarkAppearanceChanged();
    if (parentRect)
        parentRect->MarkGroupDirty();
    ForEachEnabled<Widget>(Owner(), [](Widget& widget) { CallLogged([&] { widget.OnRectResized(); }); });
}

void RectTransform::MarkGroupDirty() {
    if (attached.layout)
        MarkLayoutDirty(*this);
}

void RectTransform::OnLocalChanged() {
    // A position that Resolve did not write was set from outside, and the anchored position follows it.
    const Vec2 position(LocalPosition());
    if (position != resolvedPosition) {
        const Rect box = AnchorBox();
        anchoredPosition = position - (box.min + box.Size() * pivot);
        resolvedPosition = position;
    }
    if (Owner().IsActiveInHierarchy())
        MarkAppearanceChanged();
    if (watcher)
        CallLogged([&] { watcher->OnRectMoved(); });
}

void RectTransform::OnParentChanged(Object*) {
    parentRect = Owner().Parent() ? RectOf(*Owner().Parent()) : nullptr;
    // Without a parent the last size and position stay as they are.
    if (Owner().Parent())
        Resolve();
    if (watcher)
        CallLogged([&] { watcher->OnRectMoved(); });
}

void RectTransform::OnChildrenChanged() {
    MarkAppearanceChanged();
    MarkGroupDirty();
    if (watcher)
        CallLogged([&] { watcher->OnChildrenChanged(); });
}

void RectTransform::OnActiveChanged() {
    // Groups leave inactive children out, so the remaining ones have to be arranged again.
    if (parentRect)
        parentRect->MarkGroupDirty();
}

} // namespace qeld::engine
