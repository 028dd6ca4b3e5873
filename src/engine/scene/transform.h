#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

namespace qeld::engine {

class Object;

// Where an object stands within its parent. World values are current straight after any write.
class Transform : public Referable {
public:
    explicit Transform(Object& owner) : owner(owner) {}

    Object& Owner() const { return owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    // The product of the scales on the way to the root.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);

    const Mat4& LocalToWorld() const;
    // Takes everything to zero while a scale is zero.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return engine::TransformPoint(LocalToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return engine::TransformPoint(WorldToLocal(), world); }

protected:
    // The local position, rotation or scale took another value.
    virtual void OnLocalChanged() {}
    virtual void OnParentChanged(Object* /*oldParent*/) {}
    // A child came, went or changed its place among its siblings.
    virtual void OnChildrenChanged() {}
    // The object became active or inactive in the hierarchy.
    virtual void OnActiveChanged() {}

private:
    friend class Object;

    template <class T>
    void Assign(T& field, const T& value);
    void MarkMoved();

    Object& owner;
    Vec3 localPosition{0};
    Quat localRotation;
    Vec3 localScale{1};
    mutable Mat4 localToWorld;
    mutable bool moved = true;
};

} // namespace qeld::engine
