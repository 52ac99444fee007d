#include "platform/base/log.h"

#include <cstdio>

namespace tl {
namespace {

struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::info;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    if (level < s.minimum)
        return;
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

bool Log::enabled(LogLevel level) {
    const LogState& s = state();
    return s.sink || level >= s.minimum;
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    state().minimum = level;
}

}  // namespace tl
