/*
 * Works out how far apart two world shapes are, which way a box leaves another soonest, and where
 * a ray first meets a shape. The public functions pick a box or sphere routine by ShapeKind: a box
 * is read from its bounds, a sphere from its centre and radius. Ray does its divisions once, in
 * its constructor, and rayEntryBox relies on the zeros left there for parallel axes. rayEntry
 * turns away origins strictly inside a shape before either ray routine runs.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

Vec3 closestPoint(const Aabb& box, Vec3 point) {
    return {std::clamp(point.x, box.min.x, box.max.x), std::clamp(point.y, box.min.y, box.max.y),
            std::clamp(point.z, box.min.z, box.max.z)};
}

// Signed distance from a point to a box surface: negative inside.
float signedDistance(const Aabb& box, Vec3 point) {
    // The point is passed as a box of no size. Outside, the positive gaps form the offset to the
    // nearest surface point: gaps 3, 4 and -1 give 5. Inside, the largest gap belongs to the
    // nearest face: gaps -1, -2 and -3 give -1.
    const Vec3 gaps = axisGaps(box, {point, point});
    const float outside =
        Vec3{std::max(gaps.x, 0.0f), std::max(gaps.y, 0.0f), std::max(gaps.z, 0.0f)}.length();
    return outside > 0 ? outside : std::max({gaps.x, gaps.y, gaps.z});
}

// Directions closer to 0 than this along an axis count as parallel to it.
constexpr float kParallel = 1e-12f;

std::optional<RayEntry> rayEntryBox(const Aabb& box, const Ray& ray, float maxDistance) {
    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float inverse = ray.inverse[axis];
        // A parallel ray is between these two faces for its whole length or never, so only the
        // origin matters. Multiplying by this 0 would put both faces at distance 0.
        if (inverse == 0) {
            if (o < box.min[axis] || o > box.max[axis])
                return std::nullopt;
            continue;
        }
        const float a = (box.min[axis] - o) * inverse;
        const float b = (box.max[axis] - o) * inverse;
        // The ray is inside from the last near face it crosses to the first far one. From x = -5
        // along +x, a box from -1 to 1 gives a = 4 and b = 6, so it enters at 4.
        if (std::min(a, b) > enter) {
            enter = std::min(a, b);
            enterAxis = axis;
        }
        exit = std::min(exit, std::max(a, b));
    }
    // The ray must pass through the inside, ahead of its origin and within reach.
    if (enterAxis < 0 || enter >= exit || exit <= 0 || enter > maxDistance)
        return std::nullopt;
    Vec3 normal;
    normal[enterAxis] = ray.direction[enterAxis] > 0 ? -1.0f : 1.0f;
    // An origin on the surface gets past the strict inside test, and its entry may lie behind it;
    // such a hit counts as distance 0.
    return RayEntry{std::max(enter, 0.0f), normal};
}

std::optional<RayEntry> rayEntrySphere(Vec3 centre, float radius, Vec3 origin, Vec3 direction,
                                       float maxDistance) {
    const Vec3 offset = origin - centre;
    const float b = dot(offset, direction);
    const float c = offset.lengthSquared() - radius * radius;
    // With a unit direction the roots are -b -/+ sqrt(b * b - c). Starting 5 away and heading for
    // the centre of a sphere of radius 2, b is -5 and c is 21, so the near root is 5 - 2 = 3.
    const float discriminant = b * b - c;
    if (discriminant < 0)
        return std::nullopt;
    const float distance = -b - std::sqrt(discriminant);
    if (distance < 0 || distance > maxDistance)
        return std::nullopt;
    return RayEntry{distance, (origin + direction * distance - centre).normalized()};
}

}  // namespace

Ray::Ray(Vec3 from, Vec3 unitDirection) : origin(from), direction(unitDirection) {
    for (int axis = 0; axis < 3; ++axis) {
        const float d = direction[axis];
        inverse[axis] = std::fabs(d) < kParallel ? 0.0f : 1.0f / d;
    }
}

Aabb Ray::reach(float distance) const {
    Aabb box{origin, origin};
    for (int axis = 0; axis < 3; ++axis) {
        // An infinite distance times a zero direction would be NaN; skipping the axis leaves the
        // box flat there.
        if (direction[axis] == 0)
            continue;
        const float end = origin[axis] + direction[axis] * distance;
        box.min[axis] = std::min(box.min[axis], end);
        box.max[axis] = std::max(box.max[axis], end);
    }
    return box;
}

Aabb intersection(const Aabb& a, const Aabb& b) {
    Aabb overlap;
    for (int axis = 0; axis < 3; ++axis) {
        overlap.min[axis] = std::max(a.min[axis], b.min[axis]);
        overlap.max[axis] = std::min(a.max[axis], b.max[axis]);
    }
    return overlap;
}

AxisDirection shallowestExit(const Aabb& a, const Aabb& b) {
    AxisDirection best;
    float least = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float direction : {1.0f, -1.0f}) {
            const float depth = exitDepth(a, b, {axis, direction});
            // The strict comparison settles ties by loop order: x before y before z, and + before
            // -.
            if (depth < least) {
                least = depth;
                best = {axis, direction};
            }
        }
    }
    return best;
}

float exitDepth(const Aabb& a, const Aabb& b, AxisDirection way) {
    // With `a` from 0 to 2 and `b` from 1 to 4 on the axis, leaving towards + takes 4 - 0 = 4 and
    // towards - takes 2 - 1 = 1.
    return way.direction > 0 ? b.max[way.axis] - a.min[way.axis]
                             : a.max[way.axis] - b.min[way.axis];
}

float separation(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::box && b.kind == ShapeKind::box)
        return separation(a.bounds, b.bounds);
    if (a.kind == ShapeKind::sphere && b.kind == ShapeKind::sphere)
        return distance(a.centre, b.centre) - a.radius - b.radius;
    const WorldShape& sphere = a.kind == ShapeKind::sphere ? a : b;
    const WorldShape& box = a.kind == ShapeKind::sphere ? b : a;
    return signedDistance(box.bounds, sphere.centre) - sphere.radius;
}

bool containsStrictly(const WorldShape& shape, Vec3 point) {
    if (shape.kind == ShapeKind::sphere)
        return (point - shape.centre).lengthSquared() < shape.radius * shape.radius;
    const Aabb& box = shape.bounds;
    return point.x > box.min.x && point.x < box.max.x && point.y > box.min.y &&
           point.y < box.max.y && point.z > box.min.z && point.z < box.max.z;
}

bool overlapsSphere(const WorldShape& shape, Vec3 centre, float radius) {
    if (shape.kind == ShapeKind::sphere)
        return distance(shape.centre, centre) <= shape.radius + radius;
    return (closestPoint(shape.bounds, centre) - centre).lengthSquared() <= radius * radius;
}

std::optional<RayEntry> rayEntry(const WorldShape& shape, const Ray& ray, float maxDistance) {
    if (containsStrictly(shape, ray.origin))
        return std::nullopt;
    if (shape.kind == ShapeKind::sphere)
        return rayEntrySphere(shape.centre, shape.radius, ray.origin, ray.direction, maxDistance);
    return rayEntryBox(shape.bounds, ray, maxDistance);
}

}  // namespace tl
