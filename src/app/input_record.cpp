#include "app/input_record.h"

#include <cstdlib>

#include "platform/base/file_replace.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"

namespace tl {

bool writeInputRecording(const InputSystem& input, const std::string& path, std::uint64_t seed,
                         std::string& error) {
    // The local clock is an input too (the free rewards and the day's missions read it).
    const char* now = std::getenv("TRAMLOOP_NOW");
    std::string text = "# recorded by tramloop; replay with --seed " + std::to_string(seed) +
                       (now ? std::string(" and TRAMLOOP_NOW=") + now
                            : std::string(" (the local clock was read: set TRAMLOOP_NOW)")) +
                       " on the same content and saved progress\n";
    for (const ScriptEvent& event : input.recorded())
        text += formatScriptEvent(event) + "\n";
    return replaceFileContents(path, text, error);
}

}  // namespace tl
