#pragma once
// The engine's log: plain lines on standard error, with a level. Tests can capture lines.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tl {

enum class LogLevel { debug, info, warning, error };

class Log {
  public:
    static void write(LogLevel level, std::string_view message);
    static void info(std::string_view message) { write(LogLevel::info, message); }
    static void warning(std::string_view message) { write(LogLevel::warning, message); }
    static void error(std::string_view message) { write(LogLevel::error, message); }
    // A mistake in the code itself (an operation name that no type registers): logged as an
    // error, and in debug builds (every test build) it stops the program at once, so tests
    // catch it; release builds go on without the call.
    static void codeError(std::string_view message);
    // Whether a line of `level` goes anywhere, so costly messages are only built when it does.
    static bool enabled(LogLevel level);

    // A value from outside (the store, the network, a file) fit for a log line: in double
    // quotes, cut after `limit` bytes (with the full length said), quotes, backslashes, control
    // characters and bytes that are not UTF-8 escaped. Use it for every such value logged.
    static constexpr std::size_t kQuotedLimit = 80;
    static std::string quote(std::string_view value, std::size_t limit = kQuotedLimit);

    // Replaces the sink (nullptr restores standard error); returns the previous one. Lines
    // below the minimum level (info at first) go to no sink.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static Sink setSink(Sink sink);
    static void setMinimumLevel(LogLevel level);
};

}  // namespace tl
