// Reading the largest content files: the checked document of the content reader against the
// plain JSON tree the hand-written readers used to build, for the same bytes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/content/content_document.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

const char* const kFiles[] = {"scenes/MainGame.json", "texts/AllLanguages.json"};

std::string bytesOf(const char* file) {
    std::ifstream in(std::string(TRAMLOOP_SOURCE_DIR "/content/") + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ContentReader(benchmark::State& state) {
    const std::string bytes = bytesOf(kFiles[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseContent(kFiles[state.range(0)], bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_ContentReader)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_PlainJsonTree(benchmark::State& state) {
    const std::string bytes = bytesOf(kFiles[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_PlainJsonTree)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
