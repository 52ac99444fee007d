#pragma once
// The plain values the renderer is driven with: handles to what it holds on the GPU, the
// frame's light, fog and world bending, materials, 2D quads and read-back pictures.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace tl {

// handles (0 = none); they stay valid until destroyed or the renderer goes
struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};
struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};
struct RenderTargetHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RenderTargetHandle&) const = default;
};

// One sun: flat shading from the face normals plus an ambient sky term.
struct Lighting {
    Vec3 direction{-0.3f, -1.0f, 0.4f};  // the way the light travels, world space
    Color color{1.0f, 0.96f, 0.88f, 1};
    Color ambient{0.55f, 0.5f, 0.45f, 1};  // warm sky
};

// Linear fog by view depth: none before `start`, full `color` from `end` on.
struct Fog {
    bool enabled = false;
    Color color{0.85f, 0.78f, 0.7f, 1};
    float start = 70;
    float end = 130;
};

// The curved world. With d the view depth of a vertex (metres ahead of the camera), it moves
//   x += horizontalBend * max(0, d - horizontalBias)^2,  y += verticalBend * max(0, d -
//   verticalBias)^2
// in view space, so the world curves away quadratically past the bias distance while the
// near track stays straight. Positive vertical bend curves up, positive horizontal to the right.
struct WorldBend {
    bool enabled = false;
    float horizontalBend = 0;
    float verticalBend = 0;
    float horizontalBias = 0;
    float verticalBias = 0;
};

struct Material {
    Color color;
    TextureHandle texture;       // multiplies the colour; none = white
    Color emission{0, 0, 0, 1};  // added after lighting (rgb)
    bool lit = true;             // false: colour as is (sky, backdrops)
    bool bends = true;           // false: stays straight under world bending (sky)
    bool fogged = true;
    // Named numbers for the components that drive a material (scrolling, rotation, ...).
    std::map<std::string, float, std::less<>> floats;

    float property(const std::string& name, float fallback = 0) const {
        const auto found = floats.find(name);
        return found == floats.end() ? fallback : found->second;
    }
    void setProperty(const std::string& name, float value) { floats[name] = value; }
};

// A sphere around a model in its own space, for leaving out what the camera cannot see.
struct MeshBounds {
    Vec3 centre;
    float radius = 0;
};

// One placement of a model in a batch; the tint multiplies the material's colour.
struct MeshInstance {
    Mat4 world;
    Color tint;
};

// A picture in memory: RGBA8, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// 2D layer: screen pixels with the origin at the bottom-left, y up. Texture coordinates
// start at the picture's top-left (its first row), v down, as image files and atlases are laid out.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};
struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Color color;
};
// Corners counter-clockwise from the bottom-left.
struct Quad2D {
    Vertex2D corners[4];

    // An axis-aligned quad over `area` showing the picture region `uv` (0..1, from top-left).
    static Quad2D rectangle(const Rect& area, const Rect& uv, Color color);
};

// How a 2D batch samples its texture.
enum class QuadTexture {
    none,   // vertex colour only
    color,  // RGBA texture times vertex colour
    alpha,  // single-channel texture (glyph atlas) as alpha of the vertex colour
};

// One particle as drawn: a camera-facing square of side `size`.
struct ParticleSprite {
    Vec3 position;
    float size = 1;
    Color color;
};

}  // namespace tl
