#pragma once
// Axis-aligned geometry for the physics layer: world boxes, the shape a collider has in the
// world (a box, or a sphere with its bounding box), and the overlap, gap and ray tests between
// them. Everything here is a pure function of its arguments.

#include <algorithm>
#include <optional>

#include "platform/base/math.h"

namespace tl {

// ---- boxes ---------------------------------------------------------------------------------

struct Aabb {
    Vec3 min;
    Vec3 max;

    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // Boundary included.
    bool contains(Vec3 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
    // Boundary included. All six comparisons without a branch between them: passes over many
    // boxes see them come out every which way, and one predictable branch beats six random ones.
    bool overlaps(const Aabb& other) const {
        return (min.x <= other.max.x) & (max.x >= other.min.x) & (min.y <= other.max.y) &
               (max.y >= other.min.y) & (min.z <= other.max.z) & (max.z >= other.min.z);
    }
    Aabb translated(Vec3 delta) const { return {min + delta, max + delta}; }
};

// How far apart `a` and `b` are along each axis: positive is a gap, negative an overlap.
// Inline with the box tests: steps and queries run them for every collider.
inline Vec3 axisGaps(const Aabb& a, const Aabb& b) {
    Vec3 gaps;
    for (int axis = 0; axis < 3; ++axis)
        gaps[axis] = std::max(a.min[axis] - b.max[axis], b.min[axis] - a.max[axis]);
    return gaps;
}
// The largest axis gap: > 0 apart, <= 0 touching or overlapping.
inline float separation(const Aabb& a, const Aabb& b) {
    const Vec3 gaps = axisGaps(a, b);
    return std::max({gaps.x, gaps.y, gaps.z});
}
// The box where `a` and `b` overlap (flat or inverted when they only touch or are apart).
Aabb intersection(const Aabb& a, const Aabb& b);

// An axis (0 x, 1 y, 2 z) and a sign along it.
struct AxisDirection {
    int axis = 0;
    float direction = 1;
};
// The shortest way to move `a` out of an overlapping `b`.
AxisDirection shallowestExit(const Aabb& a, const Aabb& b);
// How far `a` must move along `way` to leave `b`; <= 0 when it is already out that way.
float exitDepth(const Aabb& a, const Aabb& b, AxisDirection way);

// ---- collider shapes in the world ------------------------------------------------------------

enum class ShapeKind { box, sphere };

struct WorldShape {
    ShapeKind kind = ShapeKind::box;
    Aabb bounds;       // the box itself, or the sphere's bounding box
    Vec3 centre;       // sphere only
    float radius = 0;  // sphere only
};

// Exact distance between the surfaces: > 0 apart, <= 0 touching or overlapping.
float separation(const WorldShape& a, const WorldShape& b);
// Strictly inside (a point on the surface is not contained).
bool containsStrictly(const WorldShape& shape, Vec3 point);
bool overlapsSphere(const WorldShape& shape, Vec3 centre, float radius);

// ---- rays ----------------------------------------------------------------------------------

// A ray from `origin` along a unit `direction`, with the reciprocals of the direction worked out
// once for all the shapes it is tested against (0 on axes the ray runs parallel to).
struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 inverse;

    Ray(Vec3 from, Vec3 unitDirection);
    // The box around the first `distance` of the ray (which may be infinite).
    Aabb reach(float distance) const;
};

struct RayEntry {
    float distance;
    Vec3 normal;
};
// Where the ray enters `shape` within `maxDistance`. A ray starting strictly inside the shape
// never enters it.
std::optional<RayEntry> rayEntry(const WorldShape& shape, const Ray& ray, float maxDistance);

}  // namespace tl
