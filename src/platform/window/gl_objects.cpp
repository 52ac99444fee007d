/*
 * Builds a framebuffer with its colour and depth-stencil storage in one call and hands everything
 * back in owning wrappers. Each GL object goes into the result as soon as it is made, so the early
 * return for an incomplete framebuffer also deletes them. The context must be current and its Api
 * loaded. Bindings change on the way: framebuffer 0 and the depth renderbuffer are bound
 * afterwards, whichever way the call ends.
 */
#include "platform/window/gl_objects.h"

#include <string>

namespace tl::gl {

RenderBuffers makeRenderBuffers(const Api& api, int width, int height, ColourStorage storage,
                                std::string& error) {
    RenderBuffers out;
    out.width = width;
    out.height = height;
    out.framebuffer = Framebuffer(api);
    api.BindFramebuffer(GL_FRAMEBUFFER, out.framebuffer.name());
    if (storage == ColourStorage::texture) {
        out.colourTexture = Texture(api);
        api.BindTexture(GL_TEXTURE_2D, out.colourTexture.name());
        api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);
        // GL's default minifying filter reads mipmaps and only level 0 exists here, so without
        // this the texture would count as incomplete when sampled.
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 out.colourTexture.name(), 0);
    } else {
        out.colourBuffer = Renderbuffer(api);
        api.BindRenderbuffer(GL_RENDERBUFFER, out.colourBuffer.name());
        api.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                    out.colourBuffer.name());
    }
    out.depth = Renderbuffer(api);
    api.BindRenderbuffer(GL_RENDERBUFFER, out.depth.name());
    api.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                out.depth.name());
    const GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                " is incomplete (status " + std::to_string(status) + ")";
        // The empty result holds framebuffer name 0, which tests false; resize() relies on that to
        // detect failure.
        return {};
    }
    return out;
}

}  // namespace tl::gl
