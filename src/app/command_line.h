#pragma once
// The command line of the `tramloop` executable. Parsing never exits the process: it returns
// the options or an error message (the caller prints it and exits with code 2).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tl {

struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::uint64_t> seed;
    int fps = 60;
    std::optional<long long> frames;
    std::optional<std::string> inputFile;
    bool autoplay = false;
    std::optional<std::string> recordFile;
    std::optional<std::string> dumpState;  // a file, or "-" for standard output
    std::optional<std::string> screenshot;
    // Headless: draw every frame, not only the one a screenshot needs.
    bool render = false;
    int windowWidth = 480;
    int windowHeight = 800;
    std::optional<std::string> serverUrl;  // the score server's base address, ending in "/"
    std::optional<std::string> language;
    bool help = false;
};

struct CommandLineError {
    std::string message;
};

std::variant<CommandLine, CommandLineError> parseCommandLine(int argc, const char* const* argv);
const char* commandLineUsage();

}  // namespace tl
