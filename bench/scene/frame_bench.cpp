// One engine frame of a busy scene: 1,000 objects carrying 2,000 components, each with a frame
// update, a late update and one pending delayed call.

#include <benchmark/benchmark.h>

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

class Ticker : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchTicker";
    static void describe(TypeBuilder<Ticker>& type) { type.operation("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
    float phase = 0;

protected:
    void onFrame() override { phase += world().time().deltaTime; }
    void onLateFrame() override { benchmark::DoNotOptimize(phase); }
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world.createObject("object" + std::to_string(i));
        for (int c = 0; c < 2; ++c) o.addComponent<Ticker>().invoke("Tick", 1e9f);
    }
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
