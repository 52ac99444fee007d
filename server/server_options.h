#pragma once
// The command line of tramloop-score:
//
//   tramloop-score [--listen HOST:PORT] [--database sqlite:FILE|postgresql://...]
//                  [--threads N] [--goals FILE] [--help]
//
// Parsing never exits: it gives the options or an error message.

#include <string>
#include <variant>

namespace tl::score {

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8080;                 // 0: any free port (the line on standard output tells it)
    std::string database = "sqlite:tramloop-score.db";
    int threads = 0;  // 0: chosen from the core count
    std::string goalsFile;
    bool help = false;
};

struct OptionsError {
    std::string message;
};

std::variant<ServerOptions, OptionsError> parseServerOptions(int argc, const char* const* argv);
const char* serverUsage();
// Worker threads for `requested` (0: four per core, at least 16).
int workerThreads(int requested);

}  // namespace tl::score
