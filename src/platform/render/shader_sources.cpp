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

// One draw covers every instance of a model: each brings its placement, the normal matrix of
// that placement and a tint, so equal models with different tints still batch.
constexpr std::string_view meshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aUv;\n"
    "layout(location = 4) in mat4 aWorld;\n"
    "layout(location = 8) in mat3 aNormalMatrix;\n"
    "layout(location = 11) in vec4 aTint;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProjection;\n"
    "uniform vec3 uToLight;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform float uLit;\n" TL_BEND_FUNCTION
    "out vec4 vColor;\n"
    "out vec3 vLight;\n"
    "out vec2 vUv;\n"
    "out float vDepth;\n"
    "void main() {\n"
    "    vec4 viewPosition = uView * (aWorld * vec4(aPosition, 1.0));\n"
    "    vDepth = -viewPosition.z;\n"
    "    gl_Position = uProjection * bendView(viewPosition);\n"
    "    vec3 normal = normalize(aNormalMatrix * aNormal);\n"
    "    vec3 lit = uAmbient + uLightColor * max(dot(normal, uToLight), 0.0);\n"
    "    vLight = mix(vec3(1.0), lit, uLit);\n"
    "    vColor = aColor * aTint;\n"
    "    vUv = aUv;\n"
    "}\n";

constexpr std::string_view meshFragment =
    "uniform vec4 uColor;\n"
    "uniform vec3 uEmission;\n"
    "uniform sampler2D uTexture;\n" TL_FOG_FUNCTION
    "in vec4 vColor;\n"
    "in vec3 vLight;\n"
    "in vec2 vUv;\n"
    "in float vDepth;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#ifdef TEXTURED\n"
    "    vec4 albedo = uColor * vColor * texture(uTexture, vUv);\n"
    "#else\n"
    "    vec4 albedo = uColor * vColor;\n"
    "#endif\n"
    "    fragColor = vec4(applyFog(albedo.rgb * vLight + uEmission, vDepth), albedo.a);\n"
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

// uMode: 0 vertex colour, 1 RGBA texture, 2 single-channel texture as alpha.
constexpr std::string_view quadFragment =
    "uniform sampler2D uTexture;\n"
    "uniform int uMode;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 texel = texture(uTexture, vUv);\n"
    "    if (uMode == 1) fragColor = vColor * texel;\n"
    "    else if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * texel.r);\n"
    "    else fragColor = vColor;\n"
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
