#pragma once
// Owning wrappers for GL object names: each deletes its object when it goes away and can only
// be moved. They keep a pointer to the Api of the context that made them, which must outlive
// them (the renderer and the offscreen context both hold their objects inside that lifetime).

#include <utility>

#include "platform/window/gl_api.h"

namespace tl::gl {

template <class Kind>
class Object {
  public:
    Object() = default;
    explicit Object(const Api& api) : api_(&api), name_(Kind::make(api)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&& other) noexcept : api_(other.api_), name_(std::exchange(other.name_, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            release();
            api_ = other.api_;
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    ~Object() { release(); }

    GLuint name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

  private:
    void release() {
        if (name_ != 0)
            Kind::destroy(*api_, name_);
        name_ = 0;
    }
    const Api* api_ = nullptr;
    GLuint name_ = 0;
};

// what each kind of object calls to be made and deleted: most come in Gen/Delete pairs that
// take a count and an array of names
template <auto Gen, auto Delete>
struct NamedKind {
    static GLuint make(const Api& api) {
        GLuint n = 0;
        (api.*Gen)(1, &n);
        return n;
    }
    static void destroy(const Api& api, GLuint n) { (api.*Delete)(1, &n); }
};
struct ProgramKind {
    static GLuint make(const Api& api) { return api.CreateProgram(); }
    static void destroy(const Api& api, GLuint n) { api.DeleteProgram(n); }
};

using Buffer = Object<NamedKind<&Api::GenBuffers, &Api::DeleteBuffers>>;
using VertexArray = Object<NamedKind<&Api::GenVertexArrays, &Api::DeleteVertexArrays>>;
using Texture = Object<NamedKind<&Api::GenTextures, &Api::DeleteTextures>>;
using Framebuffer = Object<NamedKind<&Api::GenFramebuffers, &Api::DeleteFramebuffers>>;
using Renderbuffer = Object<NamedKind<&Api::GenRenderbuffers, &Api::DeleteRenderbuffers>>;
using Program = Object<ProgramKind>;

// A framebuffer with a colour attachment (texture or renderbuffer) and a depth buffer.
struct RenderBuffers {
    Framebuffer framebuffer;
    Texture colourTexture;
    Renderbuffer colourBuffer;
    Renderbuffer depth;
    int width = 0;
    int height = 0;
};

enum class ColourStorage { texture, renderbuffer };

// Builds RGBA8 colour plus 24-bit depth; empty framebuffer (and `error` set) if incomplete.
RenderBuffers makeRenderBuffers(const Api& api, int width, int height, ColourStorage storage,
                                std::string& error);

}  // namespace tl::gl
