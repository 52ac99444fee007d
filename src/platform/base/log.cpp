/*
 * Drops messages below a minimum level and hands the rest to an installed sink or, with none, to
 * standard error. The sink and the minimum sit in one state object shared by the whole program.
 * Apart from that path, quoting turns outside text into a form fit for a message: it walks the
 * bytes, copies well-formed characters beyond ASCII whole and escapes what could break the line.
 */
#include "platform/base/log.h"

#include <cassert>
#include <cstdio>
#include <string>

namespace tl {
namespace {

struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::info;
};

// Built on first use, so logging also works while other globals are still being initialised.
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

// Bytes of the printable UTF-8 character at `text[at]` beyond ASCII; 0 for an ASCII byte, a
// byte that does not start a well-formed character, or a C1 control character (U+0080..U+009F,
// which some terminals take as the start of an escape sequence).
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads from 0xF5 would pass U+10FFFF.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // Checked before the loop below, which would otherwise read past the end of a cut-off
    // character.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    }
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
        return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // Byte 0x1B becomes \x1b: the high four bits pick '1', the low four 'b'.
    if (byte < 0x20 || byte >= 0x7F) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    } else {
        out += static_cast<char>(byte);
    }
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Relies on LogLevel being declared from least to most severe.
    if (level < s.minimum)
        return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

bool Log::enabled(LogLevel level) {
    return level >= state().minimum;
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    state().minimum = level;
}

void Log::codeError(std::string_view message) {
    write(LogLevel::error, message);
    // Comes after the write, so the line is out before the program stops.
    assert(!"a code error: see the log line above");
}

// `limit` counts bytes of the value, not of the result: 80 newlines fit the default limit and give
// 160 characters between the quotes. With 79 bytes taken, a two-byte character would reach 81, so
// the text ends at 79.
std::string Log::quote(std::string_view value, std::size_t limit) {
    std::string out = "\"";
    std::size_t at = 0;
    while (at < value.size() && at < limit) {
        const std::size_t length = utf8Length(value, at);
        if (length > 0) {
            if (at + length > limit)
                break;  // a character is never cut in two
            out.append(value.substr(at, length));
            at += length;
        } else {
            appendEscaped(out, static_cast<unsigned char>(value[at]));
            ++at;
        }
    }
    out += '"';
    if (at < value.size())
        out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

}  // namespace tl
