// The input script reader on any bytes: a script, or an error naming the source and the line.
// A script's events come in frame order, each with the line it was read from, and each written
// back as a line (as a recording writes it) reads as the same event.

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
        const tl::InputScriptResult again =
            tl::parseInputScript(tl::formatScriptEvent(events[i]), "again");
        require(again.script && again.script->events.size() == 1, "a written line reads back");
        const tl::ScriptEvent& e = again.script->events[0];
        require(e.frame == events[i].frame && e.action == events[i].action &&
                    e.swipe == events[i].swipe && e.key == events[i].key &&
                    e.path == events[i].path,
                "a written line reads as the same event");
        const bool pointer =
            e.action == tl::ScriptAction::tap || e.action == tl::ScriptAction::press ||
            e.action == tl::ScriptAction::move || e.action == tl::ScriptAction::release;
        require(!pointer ||
                    (e.position.x == events[i].position.x && e.position.y == events[i].position.y),
                "a written position reads as the same number");
    }
    return 0;
}
