#include "platform/render/mesh_geometry.h"

#include <array>

namespace tl {

namespace {

struct Corner {
    Vec3 position;
    Vec2 uv;
};

// Collects a part's triangles in its own space and emits them placed, coloured and flat-lit.
class PartWriter {
  public:
    PartWriter(const MeshPart& part, std::vector<MeshVertex>& out) : part_(part), out_(out) {}

    void triangle(const Corner& a, const Corner& b, const Corner& c) {
        const Vec3 pa = part_.placement.transformPoint(a.position);
        const Vec3 pb = part_.placement.transformPoint(b.position);
        const Vec3 pc = part_.placement.transformPoint(c.position);
        Vec3 normal = cross(pb - pa, pc - pa);
        if (normal.lengthSquared() < 1e-14f)
            return;
        normal = normal.normalized();
        out_.push_back({pa, normal, part_.color, a.uv});
        out_.push_back({pb, normal, part_.color, b.uv});
        out_.push_back({pc, normal, part_.color, c.uv});
    }
    // Corners in counter-clockwise order.
    void quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

  private:
    const MeshPart& part_;
    std::vector<MeshVertex>& out_;
};

// A grid over each face of a cube [-1, 1]^3; `place` maps a cube point to the surface.
template <class Place>
void cubeFaces(PartWriter& writer, int steps, const Place& place) {
    // face normal axis, and the two axes along the face (u x v = normal)
    static constexpr std::array<std::array<int, 3>, 3> axes = {{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};
    for (const auto& axis : axes) {
        // Named apart, not bound: clang 14 cannot capture a structured binding in a lambda.
        const int n = axis[0], u = axis[1], v = axis[2];
        for (const float side : {1.0f, -1.0f}) {
            const auto at = [&](int i, int j) {
                const float s = -1 + 2.0f * i / steps;
                const float t = -1 + 2.0f * j / steps;
                Vec3 p;
                p[n] = side;
                p[u] = side > 0 ? s : -s;
                p[v] = t;
                return Corner{place(p), {(s + 1) / 2, (t + 1) / 2}};
            };
            for (int i = 0; i < steps; ++i) {
                for (int j = 0; j < steps; ++j) {
                    writer.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
            }
        }
    }
}

void box(PartWriter& writer, Vec3 size) {
    cubeFaces(writer, 1, [&](Vec3 p) { return scale(p, size * 0.5f); });
}

// A cube grid of 2m + 1 cells a side: m cells wrap each rounded edge, the middle cell is flat.
void roundedBox(PartWriter& writer, const MeshPart& part) {
    const Vec3 half = part.size * 0.5f;
    const float r = std::min({part.radius, half.x, half.y, half.z});
    const Vec3 inner = half - Vec3{r, r, r};
    const int m = std::max(1, part.segments / 2);
    const int steps = 2 * m + 1;
    cubeFaces(writer, steps, [&](Vec3 p) {
        Vec3 onBox;
        for (int axis = 0; axis < 3; ++axis) {
            const int cell = static_cast<int>(std::lround((p[axis] + 1) / 2 * steps));
            onBox[axis] = cell <= m ? -inner[axis] - r * (m - cell) / m
                                    : inner[axis] + r * (cell - m - 1) / m;
        }
        // Corners and edges of the box are pulled onto the rounding radius.
        const Vec3 core{std::clamp(onBox.x, -inner.x, inner.x),
                        std::clamp(onBox.y, -inner.y, inner.y),
                        std::clamp(onBox.z, -inner.z, inner.z)};
        const Vec3 outward = onBox - core;
        return outward.lengthSquared() < 1e-12f ? onBox : core + outward.normalized() * r;
    });
}

void plane(PartWriter& writer, Vec3 size) {
    const float x = size.x / 2, z = size.z / 2;
    writer.quad({{-x, 0, z}, {0, 0}}, {{x, 0, z}, {1, 0}}, {{x, 0, -z}, {1, 1}},
                {{-x, 0, -z}, {0, 1}});
}

// A surface of revolution about y: `profile(k)` gives (radius, y) for ring k of `rings`.
template <class Profile>
void lathe(PartWriter& writer, int segments, int rings, const Profile& profile) {
    const auto at = [&](int k, int s) {
        const auto [radius, y] = profile(k);
        const float angle = 2 * kPi * s / segments;
        return Corner{{radius * std::sin(angle), y, radius * std::cos(angle)},
                      {static_cast<float>(s) / segments, static_cast<float>(k) / rings}};
    };
    for (int k = 0; k < rings; ++k) {
        for (int s = 0; s < segments; ++s) {
            writer.quad(at(k, s), at(k, s + 1), at(k + 1, s + 1), at(k + 1, s));
        }
    }
}

void cylinder(PartWriter& writer, const MeshPart& p) {
    const float h = p.height / 2;
    // bottom centre, bottom rim, top rim, top centre
    lathe(writer, p.segments, 3, [&](int k) {
        static constexpr float radii[] = {0, 1, 1, 0};
        return std::pair{radii[k] * p.radius, k < 2 ? -h : h};
    });
}

void sphere(PartWriter& writer, const MeshPart& p) {
    lathe(writer, p.segments, p.rings, [&](int k) {
        const float polar = kPi * k / p.rings;
        return std::pair{p.radius * std::sin(polar), -p.radius * std::cos(polar)};
    });
}

// Two half-spheres of `rings` bands each, joined by the straight middle.
void capsule(PartWriter& writer, const MeshPart& p) {
    const float r = std::min(p.radius, p.height / 2);
    const float middle = p.height / 2 - r;
    lathe(writer, p.segments, 2 * p.rings + 1, [&](int k) {
        const bool upper = k > p.rings;
        const int band = upper ? k - 1 : k;
        const float polar = kPi * band / (2 * p.rings);
        return std::pair{r * std::sin(polar), -r * std::cos(polar) + (upper ? middle : -middle)};
    });
}

}  // namespace

std::vector<MeshVertex> buildMeshGeometry(const MeshDescription& description) {
    std::vector<MeshVertex> out;
    for (const MeshPart& part : description.parts) {
        PartWriter writer(part, out);
        switch (part.shape) {
            case MeshShape::box:
                box(writer, part.size);
                break;
            case MeshShape::roundedBox:
                roundedBox(writer, part);
                break;
            case MeshShape::plane:
                plane(writer, part.size);
                break;
            case MeshShape::cylinder:
                cylinder(writer, part);
                break;
            case MeshShape::sphere:
                sphere(writer, part);
                break;
            case MeshShape::capsule:
                capsule(writer, part);
                break;
        }
    }
    return out;
}

}  // namespace tl
