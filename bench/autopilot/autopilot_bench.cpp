// The autopilot playing ten minutes of game time headless, nothing drawn: how many game
// seconds pass per wall second (the aim is a thousand on one core), how long its runs last,
// and how much memory the process holds. One session per seed; the boot is not timed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/autoplay_session.h"
#include "platform/base/log.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

constexpr long long kTenMinutes = 10 * 60 * 60;
const std::filesystem::path kContent = std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content";

// Saved progress goes to a fresh folder, so the player's own is neither read nor changed.
struct DataFolder {
    std::filesystem::path path;
    explicit DataFolder(std::int64_t seed)
        : path(std::filesystem::temp_directory_path() /
               ("tramloop-autopilot-bench-" + std::to_string(::getpid()) + "-" +
                std::to_string(seed))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 where there is none.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void AutopilotTenMinutes(benchmark::State& state) {
    Log::setMinimumLevel(LogLevel::warning);
    for (auto _ : state) {
        DataFolder folder(state.range(0));
        AutoplaySession session(folder.path, kContent, static_cast<std::uint64_t>(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        session.play(kTenMinutes);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        // The run still going counts as long as it has lasted so far.
        std::vector<double> runs = session.runSeconds();
        const double finished = static_cast<double>(runs.size());
        if (session.runSecondsNow() > 0)
            runs.push_back(session.runSecondsNow());
        state.counters["x_real_time"] = 600.0 / wall;
        state.counters["runs_done"] = finished;
        state.counters["median_run_s"] = Median(runs);
        state.counters["objects"] = static_cast<double>(session.objectCount());
        state.counters["rss_MB"] = StatusMegabytes("VmRSS");
        state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM");
    }
}
BENCHMARK(AutopilotTenMinutes)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
