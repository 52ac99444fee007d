// The input script reader on any bytes: a script, or an error naming the source and the line.
// A script's events come in frame order, each with the line it was read from.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tl::InputScriptResult result = tl::parseInputScript(text, "fuzz");
    if (!result.script) {
        require(result.error.starts_with("fuzz:"), "an error names the source and the line");
        return 0;
    }
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto& events = result.script->events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        require(i == 0 || events[i - 1].frame <= events[i].frame, "events in frame order");
        require(events[i].line >= 1 && events[i].line <= lines, "each event has its line");
        require(std::isfinite(events[i].position.x) && std::isfinite(events[i].position.y),
                "coordinates are finite");
    }
    return 0;
}
