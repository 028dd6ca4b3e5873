/*
 * Keeps each world matrix cached and recomputes it on the first read after a write. A write marks
 * the transform and its descendants; a read first brings the ancestors up to date. So below a
 * marked transform all are marked, which lets MarkMoved stop early.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace qeld::engine {

Transform* Transform::Parent() const {
    return owner.Parent() ? &owner.Parent()->GetTransform() : nullptr;
}

template <class T>
void Transform::Assign(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    // Marked before the hook runs, so that an override already reads the new world values.
    MarkMoved();
    OnLocalChanged();
}

void Transform::SetLocalPosition(Vec3 value) {
    Assign(localPosition, value);
}

void Transform::SetLocalRotation(Quat value) {
    Assign(localRotation, value);
}

void Transform::SetLocalScale(Vec3 value) {
    Assign(localScale, value);
}

Quat Transform::Rotation() const {
    return Parent() ? Parent()->Rotation() * localRotation : localRotation;
}

Vec3 Transform::WorldScale() const {
    return Parent() ? Parent()->WorldScale() * localScale : localScale;
}

void Transform::SetPosition(Vec3 value) {
    SetLocalPosition(Parent() ? Parent()->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quat value) {
    // Solves world = parent * local for local; the inverse must stand on the left, as rotations do
    // not commute.
    SetLocalRotation(Parent() ? glm::inverse(Parent()->Rotation()) * value : value);
}

const Mat4& Transform::LocalToWorld() const {
    if (moved) {
        const Mat4 local = Trs(localPosition, localRotation, localScale);
        localToWorld = Parent() ? Parent()->LocalToWorld() * local : local;
        moved = false;
    }
    return localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    const Mat4& matrix = LocalToWorld();
    // The determinant is zero once any scale is, and isnormal also turns away subnormal, infinite
    // and NaN ones: a uniform scale of 1e-13 gives about 1e-39, too small for a normal float, and
    // so the zero matrix.
    return std::isnormal(glm::determinant(glm::mat3(matrix))) ? glm::affineInverse(matrix) : Mat4(0);
}

void Transform::MarkMoved() {
    // A descendant cannot have been computed without this one, so they are all marked already.
    if (std::exchange(moved, true))
        return;
    for (const auto& child : owner.Children())
        child->GetTransform().MarkMoved();
}

} // namespace qeld::engine
