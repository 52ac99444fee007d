// Cost of laying out typical labels: with the glyphs already in the atlas (every later
// re-layout of a label) and from nothing (the first time a screen shows in Japanese).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/text/text_engine.h"

namespace tl {
namespace {

constexpr const char* kInvite =
    "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more "
    "friends you invite, the more coins you will get.";
constexpr const char* kArabic = "أرسل دعوات إلى أصدقائك <color=green>(300 عملة / صديق)</color>.";
constexpr const char* kJapanese =
    "友達に招待状を送りましょう<color=green>（300コイン／友達）</color>。招待する友達が多いほど、"
    "より多くのコインを獲得できます。";

const TextBox kLabel{{0, 0}, {440, 200}};

TextStyle styleFor(const char* font) {
    TextStyle style;
    style.font = font;
    style.size = 28;
    style.horizontal = HorizontalAlignment::center;
    return style;
}

void layoutWarm(benchmark::State& state, const char* text, const char* font, bool bestFit) {
    TextEngine engine;
    engine.registerStandardFonts();
    TextStyle style = styleFor(font);
    style.bestFit = bestFit;
    benchmark::DoNotOptimize(engine.layout(text, style, kLabel));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.layout(text, style, kLabel));
}

void BM_LayoutLatin(benchmark::State& state) {
    layoutWarm(state, kInvite, "NotoSans-Regular", false);
}
void BM_LayoutArabic(benchmark::State& state) {
    layoutWarm(state, kArabic, "NotoSansArabic-Regular", false);
}
void BM_LayoutJapanese(benchmark::State& state) {
    layoutWarm(state, kJapanese, "NotoSansCJKjp-Regular", false);
}
void BM_LayoutLatinBestFit(benchmark::State& state) {
    layoutWarm(state, kInvite, "NotoSans-Regular", true);
}

// A fresh engine each time: opening the faces, rasterising every glyph and filling the atlas.
void BM_LayoutJapaneseFirstTime(benchmark::State& state) {
    const TextStyle style = styleFor("NotoSansCJKjp-Regular");
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<TextEngine>();
        engine->registerStandardFonts();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->layout(kJapanese, style, kLabel));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LayoutLatin);
BENCHMARK(BM_LayoutArabic);
BENCHMARK(BM_LayoutJapanese);
BENCHMARK(BM_LayoutLatinBestFit);
BENCHMARK(BM_LayoutJapaneseFirstTime);

}  // namespace
}  // namespace tl
