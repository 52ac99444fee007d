#include "platform/render/shader_sources.h"

#include <array>

namespace tl {

namespace {

// Shared by every world-space program; zero bend values leave vertices where they are.
#define TL_BEND_FUNCTION                                      \
    "uniform vec4 uBend; // bend x, bend y, bias x, bias y\n" \
    "vec4 bendView(vec4 p) {\n"                               \
    "    float depth = -p.z;\n"                               \
    "    float h = max(0.0, depth - uBend.z);\n"              \
    "    float v = max(0.0, depth - uBend.w);\n"              \
    "    p.x += uBend.x * h * h;\n"                           \
    "    p.y += uBend.y * v * v;\n"                           \
    "    return p;\n"                                         \
    "}\n"

#define TL_FOG_FUNCTION                                                                   \
    "uniform vec3 uFogColor;\n"                                                           \
    "uniform vec3 uFog; // start, end, on (0 or 1)\n"                                     \
    "vec3 applyFog(vec3 rgb, float depth) {\n"                                            \
    "    float clear = clamp((uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);\n" \
    "    return mix(rgb, mix(uFogColor, rgb, clear), uFog.z);\n"                          \
    "}\n"

// One draw covers every instance of a model: each brings its placement (already times the
// view), the normal matrix of the placement and a tint, so equal models with different tints still
// batch. Light and the fog factor are worked out per vertex (faces are flat, and the fog factor is
// linear in depth, so interpolating it is exact once clamped per fragment): a software renderer
// pays for every value it interpolates, and this leaves it five (seven with a texture).
constexpr std::string_view meshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aUv;\n"
    "layout(location = 4) in mat4 aModelView; // the camera's view times the placement\n"
    "layout(location = 8) in mat3 aNormalMatrix;\n"
    "layout(location = 11) in vec4 aTint;\n"
    "uniform mat4 uProjection;\n"
    "uniform vec3 uToLight;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform float uLit;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uEmission;\n"
    "uniform vec3 uFog; // start, end, on (0 or 1)\n" TL_BEND_FUNCTION
    "out vec4 vShade; // lit colour (plus emission when untextured)\n"
    "out float vClear; // 1 before the fog, 0 inside it; clamped per fragment\n"
    "#ifdef TEXTURED\n"
    "out vec2 vUv;\n"
    "#endif\n"
    "void main() {\n"
    "    vec4 viewPosition = aModelView * vec4(aPosition, 1.0);\n"
    "    float depth = -viewPosition.z;\n"
    "    gl_Position = uProjection * bendView(viewPosition);\n"
    "    vec3 normal = normalize(aNormalMatrix * aNormal);\n"
    "    vec3 lit = uAmbient + uLightColor * max(dot(normal, uToLight), 0.0);\n"
    "    vec4 albedo = uColor * aColor * aTint;\n"
    "    vShade = vec4(albedo.rgb * mix(vec3(1.0), lit, uLit), albedo.a);\n"
    "    vClear = mix(1.0, (uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), uFog.z);\n"
    "#ifdef TEXTURED\n"
    "    vUv = aUv;\n"
    "#else\n"
    "    vShade.rgb += uEmission;\n"
    "#endif\n"
    "}\n";

constexpr std::string_view meshFragment =
    "uniform vec3 uEmission;\n"
    "uniform vec3 uFogColor;\n"
    "uniform sampler2D uTexture;\n"
    "in vec4 vShade;\n"
    "in float vClear;\n"
    "#ifdef TEXTURED\n"
    "in vec2 vUv;\n"
    "#endif\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#ifdef TEXTURED\n"
    "    vec4 texel = texture(uTexture, vUv);\n"
    "    vec4 color = vec4(vShade.rgb * texel.rgb + uEmission, vShade.a * texel.a);\n"
    "#else\n"
    "    vec4 color = vShade;\n"
    "#endif\n"
    "    fragColor = vec4(mix(uFogColor, color.rgb, clamp(vClear, 0.0, 1.0)), color.a);\n"
    "}\n";

constexpr std::string_view spriteVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProjection;\n" TL_BEND_FUNCTION
    "out vec4 vColor;\n"
    "out vec2 vUv;\n"
    "out float vDepth;\n"
    "void main() {\n"
    "    vec4 viewPosition = uView * vec4(aPosition, 1.0);\n"
    "    vDepth = -viewPosition.z;\n"
    "    gl_Position = uProjection * bendView(viewPosition);\n"
    "    vColor = aColor;\n"
    "    vUv = aUv;\n"
    "}\n";

// Without a texture the quad is a disc that fades to nothing at its rim.
constexpr std::string_view spriteFragment =
    "uniform sampler2D uTexture;\n"
    "uniform float uTextured;\n"
    "uniform float uSoftness;\n" TL_FOG_FUNCTION
    "in vec4 vColor;\n"
    "in vec2 vUv;\n"
    "in float vDepth;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float rim = length(vUv * 2.0 - 1.0);\n"
    "    float disc = 1.0 - smoothstep(1.0 - uSoftness, 1.0, rim);\n"
    "    vec4 texel = texture(uTexture, vUv);\n"
    "    vec4 shape = mix(vec4(1.0, 1.0, 1.0, disc), texel, uTextured);\n"
    "    vec4 color = vColor * shape;\n"
    "    if (color.a <= 0.002) discard;\n"
    "    fragColor = vec4(applyFog(color.rgb, vDepth), color.a);\n"
    "}\n";

constexpr std::string_view quadVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform vec2 uScreen; // target size; a negative height flips the picture\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "    vec2 clip = aPosition / abs(uScreen) * 2.0 - 1.0;\n"
    "    gl_Position = vec4(clip.x, uScreen.y < 0.0 ? -clip.y : clip.y, 0.0, 1.0);\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "}\n";

// uMode: 0 vertex colour, 1 RGBA texture, 2 single-channel texture as alpha. Plain panels
// skip the texture fetch, the dearest step of a software renderer's fragment.
constexpr std::string_view quadFragment =
    "uniform sampler2D uTexture;\n"
    "uniform int uMode;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    if (uMode == 0) { fragColor = vColor; return; }\n"
    "    vec4 texel = texture(uTexture, vUv);\n"
    "    fragColor = uMode == 1 ? vColor * texel : vec4(vColor.rgb, vColor.a * texel.r);\n"
    "}\n";

#undef TL_BEND_FUNCTION
#undef TL_FOG_FUNCTION

constexpr ShaderProgramSource mesh{"mesh", meshVertex, meshFragment};
constexpr ShaderProgramSource sprite{"sprite", spriteVertex, spriteFragment};
constexpr ShaderProgramSource quad{"quad", quadVertex, quadFragment};
constexpr std::array<const ShaderProgramSource*, 3> all{&mesh, &sprite, &quad};

}  // namespace

std::string completeShader(ShaderLanguage language, ShaderStage stage, std::string_view body,
                           std::string_view defines) {
    std::string out = language == ShaderLanguage::glsl330
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (language == ShaderLanguage::glslEs300 && stage == ShaderStage::fragment) {
        out += "precision mediump sampler2D;\n";
    }
    out += defines;
    out += body;
    return out;
}

const ShaderProgramSource& meshShader() {
    return mesh;
}
const ShaderProgramSource& spriteShader() {
    return sprite;
}
const ShaderProgramSource& quadShader() {
    return quad;
}
std::span<const ShaderProgramSource* const> allShaders() {
    return all;
}

}  // namespace tl
