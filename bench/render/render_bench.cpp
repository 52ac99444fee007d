// Frames per second of a street of 500 lit models with fog and world bending, drawn at the
// reference 480x800 through the offscreen (software) context, and the time from process
// start to the first finished frame.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/render/renderer.h"
#include "platform/window/gl_api.h"
#include "platform/window/graphics_context.h"
#include "process_start.h"

namespace tl {
namespace {

struct Scene {
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::pair<MeshHandle, std::vector<MeshInstance>>> batches;
    Material material;

    Scene() {
        Log::setMinimumLevel(LogLevel::warning);
        ContextSettings settings;
        settings.kind = ContextKind::offscreen;
        context = std::move(createGraphicsContext(settings).context);
        if (!context)
            return;
        renderer = std::move(Renderer::create(*context).renderer);
        // a few kinds of model, as a street has: boxes, rounded boxes, cylinders, spheres
        std::vector<MeshHandle> kinds;
        for (const MeshShape shape : {MeshShape::box, MeshShape::roundedBox, MeshShape::cylinder,
                                      MeshShape::sphere, MeshShape::capsule}) {
            MeshDescription d;
            MeshPart& part = d.parts.emplace_back();
            part.shape = shape;
            // low-poly, as the art direction asks
            part.segments = shape == MeshShape::roundedBox ? 2 : 8;
            part.rings = 3;
            part.color = {0.9f, 0.6f, 0.3f, 1};
            kinds.push_back(renderer->mesh(d));
        }
        for (const MeshHandle kind : kinds)
            batches.emplace_back(kind, std::vector<MeshInstance>{});
        for (int i = 0; i < 500; ++i) {
            const float lane = static_cast<float>(i % 5) - 2;
            const float depth = 3 + static_cast<float>(i / 5) * 1.5f;
            batches[i % kinds.size()].second.push_back(
                {Mat4::trs({lane * 2.5f, 0, -depth}, Quat::euler({0, i * 7.0f, 0}),
                           {1.2f, 1.2f, 1.2f}),
                 {}});
        }
    }

    void drawFrame() {
        renderer->beginFrame({0.95f, 0.8f, 0.6f, 1});
        renderer->setCamera(Mat4::lookAt({0, 3, 4}, {0, 1, -10}, {0, 1, 0}),
                            Mat4::perspective(60, 480.0f / 800.0f, 0.3f, 200));
        renderer->setLighting({});
        renderer->setFog({true, {0.95f, 0.8f, 0.6f, 1}, 40, 140});
        renderer->setBend({true, 0.0006f, -0.0012f, 10, 10});
        for (const auto& [mesh, instances] : batches)
            renderer->drawMeshInstances(mesh, material, instances);
        renderer->endFrame();
        context->present();
    }
};

void BM_FirstFrameFromProcessStart(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        if (!scene.renderer) {
            state.SkipWithError("no offscreen context");
            return;
        }
        scene.drawFrame();
        scene.renderer->readPixels();  // waits for the frame to be finished
        state.counters["seconds_from_process_start"] = secondsSinceProcessStart();
    }
}
BENCHMARK(BM_FirstFrameFromProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StreetOf500LitModels(benchmark::State& state) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError("no offscreen context");
        return;
    }
    for (auto _ : state) {
        scene.drawFrame();
        scene.context->gl().Finish();  // count finished frames, not queued ones
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreetOf500LitModels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tl
