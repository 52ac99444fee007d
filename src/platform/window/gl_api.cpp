/*
 * Fills the table of OpenGL entry points through a loader supplied by the caller, and describes
 * the driver in use. load has to run before the other entries are called, description included,
 * because that reads its text through GetString. A missing function does not stop the loading; its
 * name is added to the returned text.
 */
#include "platform/window/gl_api.h"

namespace tl::gl {

// An empty result means every entry was found. If only Flush and Finish were missing, it would be
// "glFlush glFinish".
std::string Api::load(ProcLoader loader) {
    std::string missing;
    const auto bind = [&](auto& entry, const char* name) {
        // decltype of a reference parameter is a reference type, so it is stripped to get the
        // plain pointer type to cast to.
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(loader(name));
        if (entry == nullptr)
            missing += std::string(missing.empty() ? "" : " ") + name;
    };
// One word gives both the table entry and the looked-up name: Clear is bound to "glClear". An
// entry added to the table needs its own line here, or load leaves it unset.
#define TL_GL_BIND(name) bind(name, "gl" #name)
    TL_GL_BIND(GetError);
    TL_GL_BIND(GetString);
    TL_GL_BIND(GetIntegerv);
    TL_GL_BIND(Enable);
    TL_GL_BIND(Disable);
    TL_GL_BIND(Viewport);
    TL_GL_BIND(Scissor);
    TL_GL_BIND(BlendFuncSeparate);
    TL_GL_BIND(DepthMask);
    TL_GL_BIND(DepthFunc);
    TL_GL_BIND(CullFace);
    TL_GL_BIND(FrontFace);
    TL_GL_BIND(Clear);
    TL_GL_BIND(ClearColor);
    TL_GL_BIND(Flush);
    TL_GL_BIND(Finish);
    TL_GL_BIND(PixelStorei);
    TL_GL_BIND(ReadPixels);
    TL_GL_BIND(GenBuffers);
    TL_GL_BIND(DeleteBuffers);
    TL_GL_BIND(BindBuffer);
    TL_GL_BIND(BufferData);
    TL_GL_BIND(GenVertexArrays);
    TL_GL_BIND(DeleteVertexArrays);
    TL_GL_BIND(BindVertexArray);
    TL_GL_BIND(EnableVertexAttribArray);
    TL_GL_BIND(VertexAttribPointer);
    TL_GL_BIND(DrawArrays);
    TL_GL_BIND(VertexAttribDivisor);
    TL_GL_BIND(DrawElementsInstanced);
    TL_GL_BIND(CreateShader);
    TL_GL_BIND(ShaderSource);
    TL_GL_BIND(CompileShader);
    TL_GL_BIND(GetShaderiv);
    TL_GL_BIND(GetShaderInfoLog);
    TL_GL_BIND(DeleteShader);
    TL_GL_BIND(CreateProgram);
    TL_GL_BIND(AttachShader);
    TL_GL_BIND(LinkProgram);
    TL_GL_BIND(GetProgramiv);
    TL_GL_BIND(GetProgramInfoLog);
    TL_GL_BIND(DeleteProgram);
    TL_GL_BIND(UseProgram);
    TL_GL_BIND(GetUniformLocation);
    TL_GL_BIND(Uniform1i);
    TL_GL_BIND(Uniform1f);
    TL_GL_BIND(Uniform2f);
    TL_GL_BIND(Uniform3f);
    TL_GL_BIND(Uniform4f);
    TL_GL_BIND(UniformMatrix3fv);
    TL_GL_BIND(UniformMatrix4fv);
    TL_GL_BIND(GenTextures);
    TL_GL_BIND(DeleteTextures);
    TL_GL_BIND(BindTexture);
    TL_GL_BIND(ActiveTexture);
    TL_GL_BIND(TexImage2D);
    TL_GL_BIND(TexSubImage2D);
    TL_GL_BIND(TexParameteri);
    TL_GL_BIND(GenFramebuffers);
    TL_GL_BIND(DeleteFramebuffers);
    TL_GL_BIND(BindFramebuffer);
    TL_GL_BIND(FramebufferTexture2D);
    TL_GL_BIND(FramebufferRenderbuffer);
    TL_GL_BIND(CheckFramebufferStatus);
    TL_GL_BIND(GenRenderbuffers);
    TL_GL_BIND(DeleteRenderbuffers);
    TL_GL_BIND(BindRenderbuffer);
    TL_GL_BIND(RenderbufferStorage);
#undef TL_GL_BIND
    return missing;
}

std::string Api::description() const {
    const auto text = [this](GLenum which) {
        // GetString returns null on an error, such as having no current context, and a std::string
        // must not be built from null.
        const auto* value = reinterpret_cast<const char*>(GetString(which));
        return std::string(value != nullptr ? value : "unknown");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace tl::gl
