// The issue's test scene through the whole render path: a world whose RenderSystem draws 500
// lit models (five kinds, many tints) with fog and world bending at the reference 480x800
// offscreen, and one full UI page of text in several scripts drawn as an overlay. Frames per
// second, and the time from process start to the first finished frame of that scene.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/text/text_engine.h"
#include "platform/window/gl_api.h"
#include "process_start.h"

namespace tl {
namespace {

// A settings page: panels and lines of text in eleven languages, laid out once.
class TextPage : public RenderOverlay {
  public:
    explicit TextPage(Renderer& renderer) {
        text_.registerStandardFonts();
        static const char* const lines[] = {
            "English",
            "Русский",
            "Français",
            "Deutsche",
            "Español",
            "Português",
            "عربى",
            "日本語",
            "한국어",
            "中文",
            "Tiếng Việt",
            "<color=#ffcc00>Best score</color> 12 345 · <color=#66ddff>coins</color> 678"};
        float y = 40;
        for (const char* line : lines) {
            TextStyle style;
            style.size = 28;
            style.horizontal = HorizontalAlignment::center;
            const TextLayout layout = text_.layout(line, style, {{40, y}, {400, 50}});
            glyphs_.insert(glyphs_.end(), layout.quads.begin(), layout.quads.end());
            panels_.push_back(Quad2D::rectangle({30, 800 - y - 56, 420, 52}, {0, 0, 1, 1},
                                                {0.1f, 0.15f, 0.3f, 0.8f}));
            y += 60;
        }
        const GlyphAtlas& atlas = text_.atlas();
        atlasTexture_ = renderer.createAlphaTexture(atlas.width(), atlas.height(), atlas.pixels());
    }

    void drawOverlay(Renderer& renderer, Vec2 screen) override {
        quads_.clear();
        for (const GlyphQuad& g : glyphs_) {
            // the layout's y runs down from the top; the 2D layer's runs up
            quads_.push_back(Quad2D::rectangle(
                {g.min.x, screen.y - g.max.y, g.max.x - g.min.x, g.max.y - g.min.y},
                {g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y}, g.color));
        }
        renderer.drawQuads2D(panels_, QuadTexture::none, {});
        renderer.drawQuads2D(quads_, QuadTexture::alpha, atlasTexture_);
    }

  private:
    TextEngine text_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<Quad2D> panels_, quads_;
    TextureHandle atlasTexture_;
};

struct BenchScene {
    World world;
    RenderSystem* render = nullptr;
    std::unique_ptr<TextPage> page;
    std::filesystem::path dir;

    BenchScene() {
        Log::setMinimumLevel(LogLevel::warning);
        registerRenderComponents();
        render = &world.addSystem<RenderSystem>(RenderSystemOptions{});
        if (!render->draws())
            return;
        dir = std::filesystem::temp_directory_path() /
              ("tramloop-scene-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "models");
        world.setContentDirectory(dir);
        // low-poly, as the art direction asks
        const char* const kinds[] = {
            R"({"shape": "box", "color": "#e89a4c"})",
            R"({"shape": "roundedBox", "radius": 0.15, "segments": 3, "color": "#d9633b"})",
            R"({"shape": "cylinder", "segments": 8, "color": "#6fb1c9"})",
            R"({"shape": "sphere", "segments": 8, "rings": 4, "color": "#9bc26b"})",
            R"({"shape": "capsule", "segments": 8, "rings": 3, "color": "#f0d37a"})"};
        std::ostringstream objects;
        for (int i = 0; i < 500; ++i) {
            const int kind = i % 5;
            const float lane = static_cast<float>((i / 5) % 5) - 2;
            const float depth = 3 + static_cast<float>(i / 25) * 6.0f + static_cast<float>(kind);
            objects << (i ? "," : "") << R"({"name": "M)" << i << R"(", "position": [)"
                    << lane * 2.5f << ", 0, " << depth << R"(], "rotation": [0, )" << i * 7
                    << R"(, 0], "components": [{"type": "MeshRenderer", "model": "models/m)" << kind
                    << R"(.json", "color": [1, )" << 0.6 + 0.4 * (i % 3) / 2.0 << ", 1]}]}";
        }
        for (int kind = 0; kind < 5; ++kind) {
            std::ostringstream name;
            name << "m" << kind << ".json";
            std::ofstream(dir / "models" / name.str()) << kinds[kind];
        }
        std::ofstream(dir / "scene.json") << R"({"objects": [
          {"name": "Camera", "position": [0, 3, -4], "rotation": [12, 0, 0],
           "components": [{"type": "Camera", "farClip": 200, "clearColor": [0.95, 0.8, 0.6],
                           "fogEnabled": true, "fogColor": [0.95, 0.8, 0.6],
                           "fogStart": 40, "fogEnd": 140},
                          {"type": "BendSettings", "horizontalBend": 0.0006,
                           "verticalBend": -0.0012, "horizontalBias": 10, "verticalBias": 10}]},
          {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
          )" << objects.str() << "]}";
        world.loadScene("scene.json");
        page = std::make_unique<TextPage>(*render->renderer());
        render->addOverlay(*page);
    }
    ~BenchScene() {
        if (page)
            render->removeOverlay(*page);
        std::filesystem::remove_all(dir);
    }

    void frame() {
        world.step(1.0f / 60);
        render->context()->gl().Finish();  // count finished frames, not queued ones
    }
};

void BM_SceneFirstFrameFromProcessStart(benchmark::State& state) {
    for (auto _ : state) {
        BenchScene scene;
        if (!scene.render->draws()) {
            state.SkipWithError("no offscreen context");
            return;
        }
        scene.frame();
        state.counters["seconds_from_process_start"] = secondsSinceProcessStart();
    }
}
BENCHMARK(BM_SceneFirstFrameFromProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// `finishEachFrame`: wait for every frame before starting the next (the strict count). Without
// it frames overlap as in the game loop, where the CPU prepares one frame while the renderer's
// threads still draw the last; the count is of frames finished by the end either way.
void runScene(benchmark::State& state, bool finishEachFrame) {
    BenchScene scene;
    if (!scene.render->draws()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    for (auto _ : state) {
        if (finishEachFrame) {
            scene.frame();
        } else {
            scene.world.step(1.0f / 60);
        }
    }
    scene.render->context()->gl().Finish();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = scene.render->lastDrawCalls();
}

void BM_Scene500LitModelsFogBendAndTextPage(benchmark::State& state) {
    runScene(state, true);
}
BENCHMARK(BM_Scene500LitModelsFogBendAndTextPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Scene500LitModelsFogBendAndTextPageOverlapped(benchmark::State& state) {
    runScene(state, false);
}
BENCHMARK(BM_Scene500LitModelsFogBendAndTextPageOverlapped)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tl
