// The autopilot plays MINUTES of game time (30 by default) in this process, on a fresh data
// folder, and the object count is checked as it goes: the objects alive in the last third of
// the session must never be more than the most seen in the first third (effects come and go,
// the world must not grow). The sanitizers report errors and leaks themselves; any of them,
// or growth, makes the exit code non-zero.
//
//   tramloop-soak [MINUTES] [SEED]

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/autoplay_session.h"
#include "platform/base/log.h"
#include "platform/content/content_error.h"
#include "tramloop_source_dir.h"

namespace {

constexpr long long kMinute = 60 * 60;

long long Argument(int argc, char** argv, int index, long long fallback) {
    if (argc <= index)
        return fallback;
    const std::string_view text = argv[index];
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0 ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const long long minutes = Argument(argc, argv, 1, 30);
    const long long seed = Argument(argc, argv, 2, 1);
    if (minutes < 3 || seed < 0) {
        std::fputs("usage: tramloop-soak [MINUTES (at least 3)] [SEED]\n", stderr);
        return 2;
    }
    tl::Log::setMinimumLevel(tl::LogLevel::warning);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tramloop-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::size_t> objects;
    bool grew = false;
    try {
        tl::AutoplaySession session(data, std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content",
                                    static_cast<std::uint64_t>(seed));
        for (long long minute = 1; minute <= minutes; ++minute) {
            session.play(kMinute);
            objects.push_back(session.objectCount());
            std::printf("minute %lld: %zu objects, %zu runs finished, %.0f s into this run\n",
                        minute, objects.back(), session.runSeconds().size(),
                        session.runSecondsNow());
            std::fflush(stdout);
        }
        const auto third = static_cast<std::ptrdiff_t>(objects.size() / 3);
        const std::size_t early = *std::max_element(objects.begin(), objects.begin() + third);
        const std::size_t late = *std::max_element(objects.end() - third, objects.end());
        grew = late > early;
        std::printf("objects: at most %zu in the first third, %zu in the last: %s\n", early, late,
                    grew ? "GREW" : "bounded");
    } catch (const tl::ContentError& e) {
        std::fprintf(stderr, "tramloop-soak: content error: %s\n", e.what());
        return 2;
    }
    std::filesystem::remove_all(data);
    return grew ? 1 : 0;
}
