/*
 * Turns the joined scene components into calls on the renderer, one picture per drawn frame.
 * render() picks the camera and opens the frame, drawScene() hands over camera, light, fog and
 * bend, collectModels() fills opaque_ and translucent_, and the draw methods read those lists in
 * an order that blending depends on. Meshes and textures are made on first use and remembered by
 * model address and by path. Drawing hangs on renderer_: if the constructor leaves it null,
 * render() returns at once and the world runs on without a picture.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "platform/base/log.h"
#include "platform/render/bend_settings.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace tl {
namespace {

// Opaque black, the background for overlays when the scene has no active camera.
constexpr Color kNoCameraClear{0, 0, 0, 1};

// The largest stretch of a placement, for the sphere around a scaled model.
float largestScale(const Mat4& m) {
    // Column c of the upper 3x3 is where the model's axis c lands, so its length is the scale
    // along that axis. A model scaled by (1, 3, 2) gives 3, however it is rotated.
    const auto column = [&](int c) { return Vec3{m(0, c), m(1, c), m(2, c)}.length(); };
    return std::max({column(0), column(1), column(2)});
}

// The object's placement, turned by the material's rotation when it has one.
Mat4 placementOf(const MeshRenderer& shown) {
    const Mat4& placement = shown.transform().localToWorld();
    const auto turn = shown.material.floats.find(MaterialSettings::kRotation);
    if (turn == shown.material.floats.end())
        return placement;
    // The turn stands on the right, so it acts in the model's own space before the placement: the
    // model spins about its own y axis where it stands instead of circling the world's origin.
    return placement * Mat4::trs({}, Quat::axisAngle({0, 1, 0}, turn->second), {1, 1, 1});
}

// Decides which models may share a draw. The mesh is compared separately and the tint is left out
// because each instance carries its own. Sorting and batch splitting both have to use this key, or
// equal looks would not end up side by side. A new field that changes the picture belongs here
// too, else models that differ in it would be drawn with the look of the batch's first.
auto lookKey(const Material& m) {
    return std::make_tuple(m.texture.id, m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r,
                           m.emission.g, m.emission.b, m.lit, m.bends, m.fogged);
}

// Any output other than a window becomes an offscreen context here, so the constructor has to turn
// `none` away first.
ContextResult makeContext(const RenderSystemOptions& options) {
    ContextSettings settings;
    settings.kind =
        options.output == RenderOutput::window ? ContextKind::windowed : ContextKind::offscreen;
    settings.width = options.width;
    settings.height = options.height;
    settings.vsync = options.vsync;
    settings.title = options.title;
    return createGraphicsContext(settings);
}

}  // namespace

// The members are filled only after both the context and the renderer were made, so they are
// either both set or both null. That is why the other methods test renderer_ alone before they use
// context_.
RenderSystem::RenderSystem(const RenderSystemOptions& options) : everyFrame_(options.everyFrame) {
    if (options.output == RenderOutput::none)
        return;
    ContextResult made = makeContext(options);
    if (!made.context) {
        Log::warning("render: no graphics context, running without a picture (" + made.error + ")");
        return;
    }
    RendererResult r = Renderer::create(*made.context);
    if (!r.renderer) {
        Log::warning("render: no renderer, running without a picture (" + r.error + ")");
        return;
    }
    context_ = std::move(made.context);
    renderer_ = std::move(r.renderer);
}

// The renderer's GL objects go while the context still exists.
RenderSystem::~RenderSystem() {
    renderer_.reset();
}

// ---- output -------------------------------------------------------------------------------

bool RenderSystem::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::error("render: no picture to save to " + path);
        return false;
    }
    return renderer_->saveScreenshot(path);
}

Image RenderSystem::lastFrame() const {
    return renderer_ ? renderer_->readPixels() : Image{};
}

// ---- content ------------------------------------------------------------------------------

TextureHandle RenderSystem::texture(const World& world, const std::string& path) {
    if (const auto found = textures_.find(path); found != textures_.end())
        return found->second;
    // Stays at id 0 on each failing path and is stored like a real handle, so a path is tried once
    // only.
    TextureHandle made;
    if (renderer_) {
        Image picture;
        std::string error;
        // Any ".." is refused, even inside a file name such as "a..b.png". An absolute path has to
        // be refused as well, because joining it with `/` would drop the content folder
        // altogether.
        const bool inside =
            path.find("..") == std::string::npos && !std::filesystem::path(path).is_absolute();
        if (!inside) {
            Log::error("render: picture " + path + " lies outside the content folder");
        } else if (readImageFile((world.contentDirectory() / path).string(), picture, error)) {
            made = renderer_->createTexture(picture.width, picture.height, picture.rgba);
        } else {
            Log::error("render: " + error);
        }
    }
    // A missing picture is reported once and then drawn as plain colour.
    textures_.emplace(path, made);
    return made;
}

// Calls renderer_ unchecked, so it belongs inside a frame. Renderer::mesh() has its own cache by
// description, which gives equal models one handle; this map by address saves building that key
// for each model in each frame.
MeshHandle RenderSystem::meshOf(const Model& model) {
    const auto found = meshes_.find(&model);
    if (found != meshes_.end())
        return found->second;
    const MeshHandle made = renderer_->mesh(model.description);
    meshes_.emplace(&model, made);
    return made;
}

// ---- overlays -----------------------------------------------------------------------------

void RenderSystem::addOverlay(RenderOverlay& overlay) {
    // A second registration is ignored, so an overlay is drawn once a frame however often it was
    // added.
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

// The list holds plain pointers and owns nothing, so an overlay has to be removed before it is
// destroyed.
void RenderSystem::removeOverlay(const RenderOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

// ---- the scene's parts --------------------------------------------------------------------

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* camera : members<Camera>()) {
        // The strict comparison keeps the earlier camera on a tie: depths 0, 2, 2 pick the second
        // one.
        if (camera->isActiveAndEnabled() && (best == nullptr || camera->depth > best->depth))
            best = camera;
    }
    return best;
}

// ---- frame --------------------------------------------------------------------------------

void RenderSystem::render(World& world) {
    if (!renderer_ || (!everyFrame_ && pendingScreenshot_.empty()))
        return;
    Camera* camera = mainCamera();
    // The frame is opened and cleared even without a camera, so the overlays still appear.
    renderer_->beginFrame(camera ? camera->clearColor : kNoCameraClear);
    if (camera)
        drawScene(world, *camera);
    drawOverlays();
    // Read after the overlays so that their draws count too; the next beginFrame() sets the
    // counter back to zero.
    lastDrawCalls_ = renderer_->drawCalls();
    renderer_->endFrame();
    // Has to come before present(), while the picture can still be read. The path is cleared even
    // if saving failed, so one request leads to one attempt.
    if (!pendingScreenshot_.empty()) {
        saveScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    context_->present();
}

void RenderSystem::drawScene(World& world, const Camera& camera) {
    // A frame of height 0 counts as 1, which keeps the aspect finite.
    const float aspect = static_cast<float>(renderer_->frameWidth()) /
                         static_cast<float>(std::max(renderer_->frameHeight(), 1));
    renderer_->setCamera(camera.viewMatrix(), camera.projection(aspect));
    // The first light to join is the one used; later ones have no effect until it leaves. The same
    // holds for the bend settings below.
    const auto& lights = members<DirectionalLight>();
    renderer_->setLighting(lights.empty() ? Lighting{} : lights.front()->lighting());
    renderer_->setFog(camera.fog());
    const auto& bends = members<BendSettings>();
    const WorldBend bend = bends.empty() ? WorldBend{} : bends.front()->worldBend();
    // The same bend goes into the view volume below, so that models are left out according to
    // where the bent picture shows them.
    renderer_->setBend(bend);

    collectModels(world, camera,
                  ViewVolume{camera.fieldOfView, aspect, camera.nearClip, camera.farClip, bend});
    drawOpaqueBatches();
    // Shadows lie on the opaque ground and under anything see-through.
    drawShadows();
    drawTranslucent();
    drawParticles();
}

void RenderSystem::collectModels(World& world, const Camera& camera, const ViewVolume& volume) {
    opaque_.clear();
    translucent_.clear();
    const Mat4 view = camera.viewMatrix();
    // A fogged model wholly past the fog's end is drawn in the fog colour alone; when that is
    // the sky's colour it changes no pixel, and the far end of a long street is left out.
    const Fog fog = camera.fog();
    const bool fogHidesFar = fog.enabled && fog.color.r == camera.clearColor.r &&
                             fog.color.g == camera.clearColor.g &&
                             fog.color.b == camera.clearColor.b;
    for (MeshRenderer* shown : members<MeshRenderer>()) {
        if (!shown->isVisible())
            continue;
        const MeshHandle mesh = meshOf(*shown->model);
        const MeshBounds bounds = renderer_->meshBounds(mesh);
        const Mat4 placement = placementOf(*shown);
        // The sphere's centre goes from model to world to view space. The camera looks along
        // negative z there, so -viewCentre.z is the distance ahead of it.
        const Vec3 viewCentre = view.transformPoint(placement.transformPoint(bounds.centre));
        const float radius = bounds.radius * largestScale(placement);
        if (!volume.mayShow(viewCentre, radius))
            continue;
        const MaterialSettings& settings = shown->material;
        // Depth of the sphere's nearest point against the fog's end. With an end of 130, a centre
        // 150 ahead with radius 10 is left out (140), while radius 25 reaches 125 and stays.
        // Models without fog keep their own colour at any distance and are never dropped here.
        if (fogHidesFar && settings.fogged && -viewCentre.z - radius > fog.end)
            continue;
        // Filled field by field so that the map of named numbers is not copied for each model in
        // each frame.
        Material look;
        look.color = settings.color;
        look.emission = settings.emission;
        look.lit = settings.lit;
        look.bends = settings.bends;
        look.fogged = settings.fogged;
        // A texture set at run time wins; the content path is looked up only when there is none.
        look.texture = shown->runtimeTexture();
        if (!look.texture && !settings.texture.path.empty())
            look.texture = texture(world, settings.texture.path);
        ModelDraw draw{mesh, std::move(look), {placement, shown->color}, -viewCentre.z};
        // The alpha of material and tint together: 0.8 times 0.5 gives 0.4 and puts the model
        // among the see-through ones. The texture's own alpha plays no part in the choice.
        const bool seeThrough = draw.look.color.a * shown->color.a < 1.0f;
        (seeThrough ? translucent_ : opaque_).push_back(std::move(draw));
    }
}

void RenderSystem::drawOpaqueBatches() {
    // Equal models with equal looks are one batch, near to far within it. The batches go out
    // nearest first (by their nearest model), so the depth test spares a software renderer the
    // shading of what the near road, figures and houses hide: its cost is mostly fill.
    std::sort(opaque_.begin(), opaque_.end(), [](const ModelDraw& a, const ModelDraw& b) {
        // Ids are compared first, and the longer look key is built only when both match.
        const auto batchA = std::tie(a.look.texture.id, a.mesh.id);
        const auto batchB = std::tie(b.look.texture.id, b.mesh.id);
        if (batchA != batchB)
            return batchA < batchB;
        const auto lookA = lookKey(a.look), lookB = lookKey(b.look);
        return lookA != lookB ? lookA < lookB : a.depth < b.depth;
    });
    batchStarts_.clear();
    // Cuts the sorted list into half-open runs: looks A, A, B give {0, 2} and {2, 3}. The mesh is
    // tested beside the key because lookKey() does not hold it.
    for (std::size_t first = 0; first < opaque_.size();) {
        const ModelDraw& head = opaque_[first];
        std::size_t next = first + 1;
        while (next < opaque_.size() && opaque_[next].mesh == head.mesh &&
               lookKey(opaque_[next].look) == lookKey(head.look)) {
            ++next;
        }
        batchStarts_.push_back({first, next});
        first = next;
    }
    // Each run is sorted near to far, so its first entry is its nearest model. Only the ranges
    // move here; opaque_ keeps its order, which the indices in them rely on.
    std::sort(batchStarts_.begin(), batchStarts_.end(),
              [&](const BatchRange& a, const BatchRange& b) {
                  return opaque_[a.first].depth < opaque_[b.first].depth;
              });
    for (const BatchRange& range : batchStarts_) {
        batch_.clear();
        for (std::size_t i = range.first; i < range.end; ++i)
            batch_.push_back(opaque_[i].instance);
        const ModelDraw& head = opaque_[range.first];
        renderer_->drawMeshInstances(head.mesh, head.look, batch_);
    }
}

void RenderSystem::drawTranslucent() {
    // far to near, each on its own, so nearer glass blends over what lies behind it
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const ModelDraw& a, const ModelDraw& b) { return a.depth > b.depth; });
    for (const ModelDraw& draw : translucent_)
        renderer_->drawMeshInstances(draw.mesh, draw.look, std::span(&draw.instance, 1));
}

void RenderSystem::drawShadows() {
    // The component gives the full width, while drawShadow() takes a radius.
    for (const BlobShadow* shadow : members<BlobShadow>())
        renderer_->drawShadow(shadow->groundPoint(), shadow->size / 2, shadow->opacity);
}

void RenderSystem::drawParticles() {
    for (const ParticleEmitter* emitter : members<ParticleEmitter>()) {
        // Each emitter is a draw of its own, since additive blending is chosen per draw. An
        // emitter without sprites costs no draw call.
        sprites_.clear();
        emitter->simulation().collectSprites(sprites_);
        renderer_->drawParticles(sprites_, {}, emitter->additive);
    }
}

void RenderSystem::drawOverlays() {
    // Sorted anew each frame because overlayOrder() is virtual and may change its answer. Ties
    // keep their place in the list.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const RenderOverlay* a, const RenderOverlay* b) {
                         return a->overlayOrder() < b->overlayOrder();
                     });
    const Vec2 screen{static_cast<float>(renderer_->frameWidth()),
                      static_cast<float>(renderer_->frameHeight())};
    for (RenderOverlay* overlay : overlays_)
        overlay->drawOverlay(*renderer_, screen);
}

void registerRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<DirectionalLight>();
    registry.add<ParticleEmitter>();
    registry.add<BlobShadow>();
    registry.add<BendSettings>();
}

}  // namespace tl
