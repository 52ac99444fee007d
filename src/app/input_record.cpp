#include "app/input_record.h"

#include "platform/base/file_replace.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"

namespace tl {

bool writeInputRecording(const InputSystem& input, const std::string& path, std::uint64_t seed,
                         std::string& error) {
    std::string text = "# recorded by tramloop; replay with --seed " + std::to_string(seed) +
                       " and the same content and saved progress\n";
    for (const ScriptEvent& event : input.recorded())
        text += formatScriptEvent(event) + "\n";
    return replaceFileContents(path, text, error);
}

}  // namespace tl
