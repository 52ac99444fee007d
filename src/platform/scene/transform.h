#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from them (cached, recomputed after any change up the tree).

#include <cstdint>

#include "platform/base/math.h"

namespace tl {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // ---- local placement ------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    void setLocalScale(Vec3 scale);

    // ---- world placement ------------------------------------------------------------------
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

    const Mat4& localToWorld() const;
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation().rotate(local); }
    Vec3 forward() const { return transformDirection({0, 0, 1}); }
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    // ---- relative moves -------------------------------------------------------------------
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 localEulerDelta) {
        setLocalRotation(localRotation_ * Quat::euler(localEulerDelta));
    }
    void rotateAround(Vec3 axis, float degrees) {
        setRotation(Quat::axisAngle(axis, degrees) * rotation());
    }
    // Turns the forward axis towards `target` (world), keeping `up` as close as possible.
    void lookAt(Vec3 target, Vec3 up = {0, 1, 0});

    // Changes with every change of this object's world placement (its own or an ancestor's,
    // re-parenting included) and is never reused; physics uses it for caching.
    std::uint64_t version() const { return version_; }
    // The newest version any transform has had: while it stays the same, no world placement
    // anywhere has changed, so a cache of many placements can skip checking them one by one.
    static std::uint64_t latestVersion();

  private:
    friend class GameObject;
    // What a change may do to the world placement: a move shifts its origin and keeps its
    // axes (the rotation and scale), a turn may change both.
    enum class Change { move, turn };
    void markDirty(Change change);

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // A moved parent leaves the local matrix as it was, and a parent placing many children
    // inverts its own matrix once: both are kept until they change.
    mutable Mat4 local_{};
    mutable Mat4 world_{};
    mutable Mat4 inverse_{};
    mutable bool localDirty_ = true;
    mutable bool dirty_ = true;
    // The world axes may be out of date too; when only the origin is (the track streaming
    // past moves whole blocks), one point is placed instead of the whole product.
    mutable bool axesDirty_ = true;
    mutable bool inverseDirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace tl
