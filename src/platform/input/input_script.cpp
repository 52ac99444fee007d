/*
 * Turns input script text into events sorted by frame, and single events back into script lines.
 * loadInputScript reads a file and passes its text to parseInputScript, which cuts each line at
 * '#', splits it into words and lets parseLine fill one event. The words are views into the
 * caller's text, so whatever an event keeps is converted or copied. The first bad line ends the
 * parse, so a result holds either a script or an error message.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace tl {
namespace {

// Returns views into `line`, so the text behind it must outlive the words. A carriage return
// counts as a blank, which lets text with CRLF line ends parse like any other.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks bring `i` to the end with no word after them; without this test they
        // would add an empty word and upset the argument count.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be digits: for "12x" the conversion stops at 'x', before the word's end, and
// the word is refused. A minus sign or a number too big for 64 bits fails as well.
bool parseFrame(std::string_view word, std::uint64_t& frame) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    return error == std::errc{} && end == word.data() + word.size();
}

bool parseCoordinate(std::string_view word, float& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan" as floats, so finiteness needs its own test.
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
}

template <size_t N>
std::optional<size_t> indexOf(const std::array<std::string_view, N>& names, std::string_view word) {
    const auto found = std::find(names.begin(), names.end(), word);
    if (found == names.end())
        return std::nullopt;
    return static_cast<size_t>(found - names.begin());
}

// Reads one non-empty line into `event`; returns the problem, empty when it is fine.
std::string parseLine(const std::vector<std::string_view>& words, ScriptEvent& event) {
    if (!parseFrame(words[0], event.frame))
        return "\"" + std::string(words[0]) + "\" is not a frame number";
    if (words.size() < 2)
        return "an action is missing after the frame";
    const std::string_view action = words[1];
    const size_t argumentCount = words.size() - 2;
    auto expectArguments = [&](size_t count, const char* form) -> std::string {
        if (argumentCount != count)
            return std::string("expected \"") + form + "\"";
        return {};
    };
    struct Pointer {
        std::string_view name;
        ScriptAction action;
    };
    for (const Pointer& p :
         {Pointer{"tap", ScriptAction::tap}, Pointer{"press", ScriptAction::press},
          Pointer{"move", ScriptAction::move}, Pointer{"release", ScriptAction::release}}) {
        if (action != p.name)
            continue;
        event.action = p.action;
        if (auto problem = expectArguments(2, "FRAME ACTION X Y"); !problem.empty())
            return problem;
        if (!parseCoordinate(words[2], event.position.x) ||
            !parseCoordinate(words[3], event.position.y))
            return "coordinates must be numbers";
        return {};
    }
    if (action == "swipe") {
        event.action = ScriptAction::swipe;
        if (auto problem = expectArguments(1, "FRAME swipe left|right|up|down"); !problem.empty())
            return problem;
        const auto direction = indexOf(kSwipeNames, words[2]);
        if (!direction)
            return "unknown swipe direction \"" + std::string(words[2]) + "\"";
        // The name's index becomes the enum value, so kSwipeNames must follow the order of
        // SwipeDirection; kKeyNames and Key are tied the same way below.
        event.swipe = static_cast<SwipeDirection>(*direction);
        return {};
    }
    if (action == "doubletap") {
        event.action = ScriptAction::doubleTap;
        return expectArguments(0, "FRAME doubletap");
    }
    if (action == "key") {
        event.action = ScriptAction::key;
        if (auto problem = expectArguments(1, "FRAME key NAME"); !problem.empty())
            return problem;
        const auto key = indexOf(kKeyNames, words[2]);
        if (!key)
            return "unknown key \"" + std::string(words[2]) + "\"";
        event.key = static_cast<Key>(*key);
        return {};
    }
    if (action == "click") {
        event.action = ScriptAction::click;
        if (auto problem = expectArguments(1, "FRAME click PATH"); !problem.empty())
            return problem;
        event.path = std::string(words[2]);
        return {};
    }
    return "unknown action \"" + std::string(action) + "\"";
}

}  // namespace

InputScriptResult parseInputScript(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // On the last line find gives npos, which min turns into the text's length; start then
        // becomes size + 1 and ends the loop. Empty text makes one pass over an empty line and
        // yields an empty script, not an error.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const size_t comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const auto words = splitWords(line);
        if (words.empty())
            continue;
        ScriptEvent event;
        event.line = lineNumber;
        if (std::string problem = parseLine(words, event); !problem.empty()) {
            return {std::nullopt,
                    std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem};
        }
        script.events.push_back(std::move(event));
    }
    // Lines may be written in any frame order. Stability matters: a press and a release both on
    // frame 10 must stay in the order they were written.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return {std::move(script), {}};
}

std::string formatScriptEvent(const ScriptEvent& event) {
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // so 0.1f becomes "0.1".
    auto number = [](float value) {
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        return error == std::errc{} ? std::string(digits, end) : std::string("0");
    };
    // Indexed by the action's value, which works because these are the first four of ScriptAction
    // in the same order: release is 3 and picks "release".
    static constexpr std::array<std::string_view, 4> kPointerNames{"tap", "press", "move",
                                                                   "release"};
    std::string line = std::to_string(event.frame) + " ";
    switch (event.action) {
        case ScriptAction::tap:
        case ScriptAction::press:
        case ScriptAction::move:
        case ScriptAction::release:
            line += std::string(kPointerNames[static_cast<size_t>(event.action)]) + " " +
                    number(event.position.x) + " " + number(event.position.y);
            break;
        case ScriptAction::swipe:
            line += "swipe " + std::string(kSwipeNames[static_cast<size_t>(event.swipe)]);
            break;
        case ScriptAction::doubleTap:
            line += "doubletap";
            break;
        case ScriptAction::key:
            line += "key " + std::string(kKeyNames[static_cast<size_t>(event.key)]);
            break;
        case ScriptAction::click:
            line += "click " + event.path;
            break;
    }
    return line;
}

InputScriptResult loadInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the call returns and events own their paths, so no view
    // outlives it.
    return parseInputScript(text.str(), file.string());
}

}  // namespace tl
