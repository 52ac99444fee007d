/*
 * Builds the server's settings from the command line, starting from defaults and stopping at the
 * first bad argument with a message instead of an exception. parseServerOptions() checks ports and
 * thread counts through number(), but takes the database string and the goals path as they are, so
 * mistakes in those surface when they are opened. A thread count that is not positive is settled
 * by workerThreads() from the number of cores.
 */
#include "server/server_options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <thread>

#include "tramloop_source_dir.h"

namespace tl::score {
namespace {

constexpr int kMostThreads = 1024;

std::optional<int> number(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "80x" stops before the end, "+80" does not parse, and a
    // value too large for int sets the error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least ||
        value > most) {
        return std::nullopt;
    }
    return value;
}

// "HOST:PORT", "[IPv6]:PORT" or ":PORT" (loopback).
bool parseListen(std::string_view text, ServerOptions& options) {
    // The last colon splits the text, since an IPv6 host has colons of its own: "[::1]:8080" gives
    // "[::1]", then "::1", and port 8080. The options are written only after both parts pass.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view host = text.substr(0, colon);
    const auto port = number(text.substr(colon + 1), 0, 65535);
    if (!port)
        return false;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty())
        host = "127.0.0.1";
    options.host = std::string(host);
    options.port = *port;
    return true;
}

}  // namespace

const char* serverUsage() {
    return "usage: tramloop-score [--listen HOST:PORT] [--database sqlite:FILE|postgresql://...]\n"
           "                      [--threads N] [--goals FILE] [--help]\n"
           "\n"
           "  --listen HOST:PORT  where to listen (default 127.0.0.1:8080; port 0: any free one)\n"
           "  --database DB       sqlite:FILE (default sqlite:tramloop-score.db) or a PostgreSQL\n"
           "                      connection string (postgresql://user@host:port/database)\n"
           "  --threads N         worker threads (default: four per core, at least 16)\n"
           "  --goals FILE        the daily missions and challenges (default: the shipped file)\n"
           "  --help              show this text\n";
}

int workerThreads(int requested) {
    if (requested > 0)
        return requested;
    // hardware_concurrency() may return 0 when the count is unknown, and the clamp turns that into
    // 16. 8 cores give 32 threads and 100 cores give 256.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores * 4, 16, 256);
}

std::variant<ServerOptions, OptionsError> parseServerOptions(int argc, const char* const* argv) {
    ServerOptions options;
    options.goalsFile = std::string(TRAMLOOP_SOURCE_DIR) + "/server/goals.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Parsing goes on after --help, so a later bad argument is still reported as an error.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag != "--listen" && flag != "--database" && flag != "--threads" &&
            flag != "--goals") {
            return OptionsError{"unknown option \"" + std::string(flag) + "\""};
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
            return OptionsError{std::string(flag) + " needs a value"};
        const std::string value = argv[++i];
        const OptionsError bad{"bad value for " + std::string(flag) + ": \"" + value + "\""};
        if (flag == "--listen") {
            if (!parseListen(value, options))
                return bad;
        } else if (flag == "--threads") {
            const auto threads = number(value, 1, kMostThreads);
            if (!threads)
                return bad;
            options.threads = *threads;
        } else if (flag == "--database") {
            options.database = value;
        } else {
            options.goalsFile = value;
        }
    }
    return options;
}

}  // namespace tl::score
