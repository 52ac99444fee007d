#pragma once
// The engine's log: plain lines on standard error, with a level. Tests can capture lines.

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
    // Whether a line of `level` goes anywhere, so costly messages are only built when it does.
    static bool enabled(LogLevel level);

    // Replaces the sink (nullptr restores standard error); returns the previous one.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static Sink setSink(Sink sink);
    static void setMinimumLevel(LogLevel level);
};

}  // namespace tl
