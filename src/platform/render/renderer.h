#pragma once
// The low-level 3D and 2D renderer over a GraphicsContext. It knows nothing of scene objects:
// a frame is begun on the screen or a render target, the camera, light, fog and bend are set,
// models, particles, shadows and 2D quads are drawn in call order, and the frame is ended.
// Models are built once per description; the picture can be read back or saved as a PNG.
// The caller presents the frame through its GraphicsContext after endFrame().

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/mesh_description.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/render_types.h"

namespace tl {

class GraphicsContext;
class Renderer;

struct RendererResult {
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

class Renderer {
  public:
    // Compiles the programs for the context's API. The context must outlive the renderer.
    static RendererResult create(GraphicsContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // models
    MeshHandle mesh(const MeshDescription& description);  // built once, then from the cache
    MeshHandle createMesh(std::span<const MeshVertex> triangles);  // not cached
    std::size_t cachedMeshCount() const;
    // Zero radius for a mesh that does not exist.
    MeshBounds meshBounds(MeshHandle mesh) const;

    // textures: RGBA8 or one channel, rows from the top; updates replace a region
    TextureHandle createTexture(int width, int height, std::span<const std::uint8_t> rgba);
    TextureHandle createAlphaTexture(int width, int height, std::span<const std::uint8_t> alpha);
    bool updateTexture(TextureHandle texture, int x, int y, int width, int height,
                       std::span<const std::uint8_t> pixels);
    void destroyTexture(TextureHandle texture);

    // render targets: pictures drawn off screen, usable as textures (rows from the top)
    RenderTargetHandle createRenderTarget(int width, int height);
    TextureHandle renderTargetTexture(RenderTargetHandle target) const;
    void destroyRenderTarget(RenderTargetHandle target);

    // frame
    void beginFrame(Color clearColor);  // the context's own frame, its whole size
    void beginFrame(RenderTargetHandle target, Color clearColor);
    void endFrame();
    int frameWidth() const;
    int frameHeight() const;

    // per-frame settings (they hold until changed)
    void setCamera(const Mat4& view, const Mat4& projection);
    void setLighting(const Lighting& lighting);
    void setFog(const Fog& fog);
    void setBend(const WorldBend& bend);

    // 3D drawing
    void drawMesh(MeshHandle mesh, const Material& material, const Mat4& world);
    // Every instance of one model with one material in a single draw.
    void drawMeshInstances(MeshHandle mesh, const Material& material,
                           std::span<const MeshInstance> instances);
    // Camera-facing quads, alpha blended (or added); without a texture each is a soft disc.
    void drawParticles(std::span<const ParticleSprite> sprites, TextureHandle texture = {},
                       bool additive = false);
    // A soft dark disc lying on the ground at `groundPoint`.
    void drawShadow(Vec3 groundPoint, float radius, float opacity);

    // 2D drawing, over everything drawn before; `clip` in frame pixels (nullptr: none)
    void drawQuads2D(std::span<const Quad2D> quads, QuadTexture kind, TextureHandle texture,
                     const Rect* clip = nullptr);

    // read-back of the current frame (screen or target), rows from the top
    Image readPixels() const;
    Image readPixels(RenderTargetHandle target) const;
    // PNG of the current frame; false (logged) if it cannot be written.
    bool saveScreenshot(const std::string& path) const;

    // counters of the current frame
    int drawCalls() const;
    // Vertices the draws sent (each instance counted), for telling vertex work from fill.
    long long drawnVertices() const;

  private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace tl
