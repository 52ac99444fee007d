#pragma once
// The world's picture: owns the graphics context (a window, an offscreen buffer for headless
// runs, or none) and the renderer, and in the render phase draws every visible MeshRenderer
// through the main camera with the light, fog and world bending of the scene, then blob
// shadows, see-through models and particles, then the registered overlays (the UI). Models
// outside the view are left out; equal models with equal looks go out as one instanced draw.
// Without a context the world runs the same and nothing is drawn.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/model_library.h"
#include "platform/render/render_overlay.h"
#include "platform/render/render_roster.h"
#include "platform/render/render_types.h"
#include "platform/render/view_volume.h"
#include "platform/scene/world.h"
#include "platform/window/graphics_context.h"

namespace tl {

class Renderer;
class MeshRenderer;
class Camera;
class DirectionalLight;
class ParticleEmitter;
class BlobShadow;
class BendSettings;

enum class RenderOutput { window, offscreen, none };

struct RenderSystemOptions {
    RenderOutput output = RenderOutput::offscreen;
    int width = 480;  // window size in screen units, or the offscreen picture in pixels
    int height = 800;
    bool vsync = true;
    std::string title = "Tramloop";
    // False: a frame is drawn only when a screenshot of it was asked for, so a headless run
    // costs what the game costs.
    bool everyFrame = true;
};

class RenderSystem : public WorldSystem {
  public:
    explicit RenderSystem(const RenderSystemOptions& options);
    ~RenderSystem() override;

    // ---- output ---------------------------------------------------------------------------
    // Null when no context could be made (logged once) or none was asked for.
    GraphicsContext* context() { return context_.get(); }
    Renderer* renderer() { return renderer_.get(); }
    bool draws() const { return renderer_ != nullptr; }
    // PNG of the frame drawn last; false (logged) when nothing was drawn or the file failed.
    // A window's picture is gone once shown: ask before its frame with saveScreenshotOfNextFrame.
    bool saveScreenshot(const std::string& path);
    void saveScreenshotOfNextFrame(std::string path) { pendingScreenshot_ = std::move(path); }
    // The frame drawn last, rows from the top; empty when nothing is drawn.
    Image lastFrame() const;

    // ---- content --------------------------------------------------------------------------
    ModelLibrary& models() { return models_; }
    // A picture from content by path, uploaded once; none (logged once) if it cannot be read.
    TextureHandle texture(const World& world, const std::string& path);

    // ---- overlays -------------------------------------------------------------------------
    void addOverlay(RenderOverlay& overlay);
    void removeOverlay(const RenderOverlay& overlay);

    // ---- the scene's parts ----------------------------------------------------------------
    // The active camera with the highest depth (the first of equals); null when none.
    Camera* mainCamera() const;
    template <class T>
    void join(T& member) {
        std::get<Roster<T>>(rosters_).join(member);
    }
    template <class T>
    void leave(const T& member) {
        std::get<Roster<T>>(rosters_).leave(member);
    }
    template <class T>
    const std::vector<T*>& members() const {
        return std::get<Roster<T>>(rosters_).members();
    }

    // ---- frame ----------------------------------------------------------------------------
    void render(World& world) override;
    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    // One visible model this frame; equal meshes with equal looks share a draw.
    struct ModelDraw {
        MeshHandle mesh;
        Material look;  // without its named numbers: they do not change the picture
        MeshInstance instance;
        float depth;  // along the camera's view, for see-through models
    };

    void drawScene(World& world, const Camera& camera);
    void collectModels(World& world, const Camera& camera, const ViewVolume& volume);
    void drawOpaqueBatches();
    void drawTranslucent();
    void drawShadows();
    void drawParticles();
    void drawOverlays();
    MeshHandle meshOf(const Model& model);

    std::unique_ptr<GraphicsContext> context_;
    std::unique_ptr<Renderer> renderer_;
    ModelLibrary models_;
    std::unordered_map<const Model*, MeshHandle> meshes_;
    std::map<std::string, TextureHandle, std::less<>> textures_;
    std::vector<RenderOverlay*> overlays_;
    std::tuple<Roster<MeshRenderer>, Roster<Camera>, Roster<DirectionalLight>,
               Roster<ParticleEmitter>, Roster<BlobShadow>, Roster<BendSettings>>
        rosters_;

    // per-frame scratch, kept for its capacity
    std::vector<ModelDraw> opaque_, translucent_;
    // One batch of opaque_: its models from `first` up to `end`.
    struct BatchRange {
        std::size_t first;
        std::size_t end;
    };
    std::vector<BatchRange> batchStarts_;
    std::vector<MeshInstance> batch_;
    std::vector<ParticleSprite> sprites_;
    int lastDrawCalls_ = 0;
    std::string pendingScreenshot_;
    bool everyFrame_ = true;
};

// Makes the render component types known to content.
void registerRenderComponents();

}  // namespace tl
