// Cost of saving one value the way the game does: value and twin in one durable transaction,
// then the flush. Reports the median and 99th percentile of 10,000 saves on a real disk file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SaveLoadData.h"
#include "platform/storage/settings_store.h"

namespace {

constexpr int kSaves = 10000;

// The store lives next to the build (a real disk, like the player's data directory), not in
// a memory-backed temporary folder.
std::filesystem::path benchDirectory() {
    return std::filesystem::current_path() / ("bench-storage-" + std::to_string(getpid()));
}

void SaveDataWithFlush(benchmark::State& state) {
    const auto dir = benchDirectory();
    std::filesystem::remove_all(dir);
    tl::SettingsStore::openCurrent(dir);
    SaveLoadData::khoaBiMat = "a1b2c";
    const char* keys[] = {"SaveCoin", "SaveScore", "SaveKey", "SaveSkis", "SaveDataMissions"};

    std::vector<double> micros;
    micros.reserve(kSaves);
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kSaves; ++i) {
            const std::string value = std::to_string(i * 37) + ";" + std::to_string(i);
            const auto start = std::chrono::steady_clock::now();
            SaveLoadData::SaveData(keys[i % 5], value, true);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(fraction * micros.size()))];
    };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["saves"] = kSaves;

    tl::SettingsStore::setCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveDataWithFlush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
