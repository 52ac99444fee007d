#pragma once
// Compiling and linking one of the renderer's programs for the context's shading language.

#include <string>

#include "platform/render/shader_sources.h"
#include "platform/window/gl_objects.h"

namespace tl {

// An empty program and `error` naming the program, stage and the driver's log on failure.
gl::Program compileProgram(const gl::Api& api, ShaderLanguage language,
                           const ShaderProgramSource& source, std::string_view defines,
                           std::string& error);

}  // namespace tl
