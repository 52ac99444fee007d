/*
 * Turns one shader source into a linked GL program for the chosen language. The vertex and
 * fragment stages are compiled in turn from text completed with the same defines, then attached
 * and linked. The first step that fails ends the work with an empty program and a message naming
 * the shader, its language and the step.
 */
#include "platform/render/shader_program.h"

namespace tl {

namespace {

// A compiled stage, deleted once the program has linked it.
class ShaderStageObject {
  public:
    ShaderStageObject(const gl::Api& api, GLenum type) : api_(api), name_(api.CreateShader(type)) {}
    ShaderStageObject(const ShaderStageObject&) = delete;
    ShaderStageObject& operator=(const ShaderStageObject&) = delete;
    ~ShaderStageObject() { api_.DeleteShader(name_); }
    GLuint name() const { return name_; }

  private:
    // Held by reference, so the Api must outlive the stage, whose destructor still calls through
    // it.
    const gl::Api& api_;
    GLuint name_;
};

bool compileStage(const gl::Api& api, const ShaderStageObject& stage, const std::string& text,
                  std::string& log) {
    const char* pointer = text.c_str();
    // A null length array makes GL read up to the terminating zero; GL copies the text, so the
    // string need not outlive this call.
    api.ShaderSource(stage.name(), 1, &pointer, nullptr);
    api.CompileShader(stage.name());
    GLint ok = 0;
    api.GetShaderiv(stage.name(), GL_COMPILE_STATUS, &ok);
    if (ok)
        return true;
    // A longer log is cut to 2047 characters plus the terminating zero.
    char buffer[2048] = {};
    api.GetShaderInfoLog(stage.name(), sizeof buffer, nullptr, buffer);
    log = buffer;
    return false;
}

}  // namespace

// `error` is written only on failure, so a caller's earlier text survives a success.
gl::Program compileProgram(const gl::Api& api, ShaderLanguage language,
                           const ShaderProgramSource& source, std::string_view defines,
                           std::string& error) {
    const std::string label =
        std::string(source.name) +
        (language == ShaderLanguage::glsl330 ? " (GLSL 330)" : " (GLSL ES 300)");
    const ShaderStageObject vertex(api, GL_VERTEX_SHADER);
    const ShaderStageObject fragment(api, GL_FRAGMENT_SHADER);
    std::string log;
    if (!compileStage(api, vertex,
                      completeShader(language, ShaderStage::vertex, source.vertex, defines), log)) {
        error = "shader " + label + " vertex stage: " + log;
        return {};
    }
    if (!compileStage(api, fragment,
                      completeShader(language, ShaderStage::fragment, source.fragment, defines),
                      log)) {
        error = "shader " + label + " fragment stage: " + log;
        return {};
    }
    gl::Program program(api);
    // Attached stages that are deleted on return are only flagged by GL, and live on until the
    // program lets go of them.
    api.AttachShader(program.name(), vertex.name());
    api.AttachShader(program.name(), fragment.name());
    api.LinkProgram(program.name());
    GLint linked = 0;
    api.GetProgramiv(program.name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char buffer[2048] = {};
        api.GetProgramInfoLog(program.name(), sizeof buffer, nullptr, buffer);
        error = "shader " + label + " link: " + buffer;
        return {};
    }
    return program;
}

}  // namespace tl
