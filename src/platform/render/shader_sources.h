#pragma once
// The renderer's GLSL programs, written once in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; only the first lines differ, so desktop and Android run the same shaders.

#include <span>
#include <string>
#include <string_view>

namespace tl {

enum class ShaderLanguage { glsl330, glslEs300 };
enum class ShaderStage { vertex, fragment };

struct ShaderProgramSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// The version line (and, for ES, default precisions), then `defines` (whole lines, such as
// "#define TEXTURED\n" for the mesh program's textured variant), then `body`.
std::string completeShader(ShaderLanguage language, ShaderStage stage, std::string_view body,
                           std::string_view defines = {});

// programs by role
const ShaderProgramSource& meshShader();    // lit, fogged, bent models
const ShaderProgramSource& spriteShader();  // particles and blob shadows: soft round quads
const ShaderProgramSource& quadShader();    // the 2D layer
std::span<const ShaderProgramSource* const> allShaders();

}  // namespace tl
