#include "platform/scene/transform.h"

#include "platform/scene/object.h"

namespace tl {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

namespace {
// One counter for every transform, so a stamp is never reused, whatever the tree did.
std::uint64_t lastStamp = 0;

// The world placement of a local one: the product of two placements, whose bottom rows are
// (0, 0, 0, 1). The axes come from the two placements' axes alone, and the origin is the
// parent's placement of the local origin, term for term as transformPoint places a point: a
// placement whose origin alone moved comes out the same whether its axes are worked out again
// or kept.
Mat4 Placed(const Mat4& parent, const Mat4& local) {
    Mat4 out;
    const float* a = parent.m;
    for (int c = 0; c < 3; ++c) {
        const float* b = &local.m[c * 4];
        for (int r = 0; r < 3; ++r)
            out.m[c * 4 + r] = a[r] * b[0] + a[4 + r] * b[1] + a[8 + r] * b[2];
    }
    const float* t = &local.m[12];
    for (int r = 0; r < 3; ++r)
        out.m[12 + r] = a[r] * t[0] + a[4 + r] * t[1] + a[8 + r] * t[2] + a[12 + r];
    return out;
}
}  // namespace

std::uint64_t Transform::latestVersion() {
    return lastStamp;
}

void Transform::markDirty(Change change) {
    version_ = ++lastStamp;
    const bool turned = change == Change::turn;
    if (dirty_ && (axesDirty_ || !turned)) {
        // Descendants are already dirty whenever this one is (and their axes whenever its
        // axes are), except for those attached since; attaching marks them itself. A dirty
        // descendant was stamped after its placement was last read, so readers comparing
        // stamps still see the change.
        return;
    }
    dirty_ = true;
    axesDirty_ = axesDirty_ || turned;
    for (const auto& child : owner_.children_)
        child->transform_.markDirty(change);
}

void Transform::setLocalPosition(Vec3 position) {
    if (localPosition_ == position)
        return;
    localPosition_ = position;
    localDirty_ = true;
    markDirty(Change::move);
}

void Transform::setLocalRotation(Quat rotation) {
    if (localRotation_ == rotation)
        return;
    localRotation_ = rotation;
    localDirty_ = true;
    markDirty(Change::turn);
}

void Transform::setLocalScale(Vec3 scale) {
    if (localScale_ == scale)
        return;
    localScale_ = scale;
    localDirty_ = true;
    markDirty(Change::turn);
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        if (localDirty_) {
            local_ = Mat4::trs(localPosition_, localRotation_, localScale_);
            localDirty_ = false;
        }
        const Transform* p = parent();
        if (!p) {
            world_ = local_;
        } else if (axesDirty_) {
            world_ = Placed(p->localToWorld(), local_);
        } else {
            const Vec3 origin = p->localToWorld().transformPoint(localPosition_);
            world_.m[12] = origin.x;
            world_.m[13] = origin.y;
            world_.m[14] = origin.z;
        }
        dirty_ = false;
        axesDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    const Mat4& world = localToWorld();
    if (inverseDirty_) {
        inverse_ = world.inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    // A moved block leaves hundreds of children out of date whose position alone is asked for
    // (collectibles check theirs every step): that needs the parent's matrix and one point, not
    // the whole product. The sums are the product's own, term for term.
    if (dirty_) {
        const Transform* p = parent();
        return p ? p->localToWorld().transformPoint(localPosition_) : localPosition_;
    }
    return {world_.m[12], world_.m[13], world_.m[14]};
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 position) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quat rotation) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().conjugate() * rotation : rotation);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return worldToLocal().transformPoint(world);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 forwardAxis = (target - position()).normalized();
    if (forwardAxis.lengthSquared() < 1e-12f)
        return;
    Vec3 rightAxis = cross(up, forwardAxis).normalized();
    if (rightAxis.lengthSquared() < 1e-12f)
        rightAxis = {1, 0, 0};
    const Vec3 upAxis = cross(forwardAxis, rightAxis);
    // Rotation matrix columns (right, up, forward) to a quaternion.
    const float m00 = rightAxis.x, m11 = upAxis.y, m22 = forwardAxis.z;
    Quat q;
    const float trace = m00 + m11 + m22;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(upAxis.z - forwardAxis.y) / s, (forwardAxis.x - rightAxis.z) / s,
             (rightAxis.y - upAxis.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (upAxis.x + rightAxis.y) / s, (forwardAxis.x + rightAxis.z) / s,
             (upAxis.z - forwardAxis.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(upAxis.x + rightAxis.y) / s, 0.25f * s, (forwardAxis.y + upAxis.z) / s,
             (forwardAxis.x - rightAxis.z) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(forwardAxis.x + rightAxis.z) / s, (forwardAxis.y + upAxis.z) / s, 0.25f * s,
             (rightAxis.y - upAxis.x) / s};
    }
    setRotation(q);
}

}  // namespace tl
