#pragma once
// A scripted input session: one event a line, "FRAME ACTION ARGS", where FRAME counts the
// world's frames from 0 and coordinates are reference pixels (480 x 800, origin bottom-left):
//
//   10 tap 240 400        # press now, release on the next frame
//   12 press 100 200      # 13 move 100 300, 14 release 100 300
//   20 swipe left         # swipe up|down|left|right, as the arrow keys give them
//   22 doubletap
//   30 key back           # any key name of kKeyNames
//   40 click Canvas/Menu/buttonPlay   # press and release at the centre of that UI element
//
// Blank lines and text after '#' are ignored. Parsing never throws: a bad line gives an error
// naming the source and the line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/input_keys.h"

namespace tl {

enum class ScriptAction { tap, press, move, release, swipe, doubleTap, key, click };

struct ScriptEvent {
    std::uint64_t frame = 0;
    ScriptAction action = ScriptAction::tap;
    Vec2 position;  // reference pixels, origin bottom-left
    SwipeDirection swipe = SwipeDirection::left;
    Key key = Key::escape;
    std::string path;  // click
    int line = 0;      // for run-time faults
};

// Events sorted by frame; events of one frame keep their line order.
struct InputScript {
    std::vector<ScriptEvent> events;
};

struct InputScriptResult {
    std::optional<InputScript> script;
    std::string error;
};

InputScriptResult parseInputScript(std::string_view text, std::string_view sourceName);
InputScriptResult loadInputScript(const std::filesystem::path& file);
// The event as a script line (without the line break) that parses back to the same event;
// coordinates are written with every digit they need.
std::string formatScriptEvent(const ScriptEvent& event);

}  // namespace tl
