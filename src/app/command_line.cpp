/*
 * Turns the argument list into a CommandLine, or into a message about the first argument it cannot
 * accept. One loop walks the arguments; options with a value pull the next argument through a
 * small helper that moves the loop's index, and numbers go through a strict parser. Nothing is
 * printed and no file is touched here, so showing the help or an error is left to the caller. A
 * repeated option with a value overwrites the earlier one.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "platform/web/web_client.h"

namespace tl {
namespace {

// Accepts the text only if all of it is one number that fits the type. from_chars skips no leading
// spaces and takes no "+", and it reads a minus sign only for signed types, so "-1" is refused as
// a seed. Empty or overflowing text gives nullopt too.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars is content with a valid beginning: for "60fps" it yields 60 and stops at the "f".
    // Comparing the end pointer is what turns that away.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

const char* commandLineUsage() {
    return "usage: tramloop [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--fps N]\n"
           "                [--frames N] [--input FILE] [--autoplay] [--record FILE]\n"
           "                [--dump-state FILE|-] [--screenshot FILE] [--render] [--window WxH]\n"
           "                [--server URL] [--lang CODE] [--help]\n"
           "\n"
           "  --headless         no window or sound; fixed frame time 1/fps; draws nothing\n"
           "                     unless a screenshot (or --render) asks for a picture\n"
           "  --data-dir DIR     where the saved progress is kept\n"
           "  --content DIR      the game's content folder\n"
           "  --seed N           seed of the random source\n"
           "  --fps N            frames per second of a headless run (default 60)\n"
           "  --frames N         stop after N frames\n"
           "  --input FILE       scripted input, one 'FRAME ACTION ARGS' a line\n"
           "  --autoplay         a bot plays run after run, reading the track ahead\n"
           "  --record FILE      write the run's input (the bot's too) as an --input script\n"
           "  --dump-state F     write the game state as JSON at the end ('-': standard output)\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --render           headless: draw every frame (for render benchmarks)\n"
           "  --window WxH       window size (default 480x800)\n"
           "  --server URL       base address of the score server (http or https)\n"
           "  --lang CODE        force a language for this run (EN, RU, FR, ...)\n"
           "  --help             show this text\n";
}

std::variant<CommandLine, CommandLineError> parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Takes the next argument as it stands, even one that looks like an option: "--seed
        // --headless" reports "--headless" as a bad seed. It advances the loop's own i, so the
        // value is not read again as a flag; call it once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        auto missing = [&] { return CommandLineError{std::string(flag) + " needs a value"}; };
        auto bad = [&](const std::string& v) {
            return CommandLineError{"bad value for " + std::string(flag) + ": \"" + v + "\""};
        };

        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--render") {
            options.render = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--data-dir" || flag == "--content" || flag == "--input" ||
                   flag == "--record" || flag == "--dump-state" || flag == "--screenshot" ||
                   flag == "--server" || flag == "--lang") {
            const auto v = value();
            // An empty string counts as missing for these options, which also makes the back()
            // call for the server address valid.
            if (!v || v->empty())
                return missing();
            if (flag == "--data-dir")
                options.dataDir = *v;
            if (flag == "--content")
                options.contentDir = *v;
            if (flag == "--input")
                options.inputFile = *v;
            if (flag == "--record")
                options.recordFile = *v;
            if (flag == "--dump-state")
                options.dumpState = *v;
            if (flag == "--screenshot")
                options.screenshot = *v;
            if (flag == "--server") {
                // The base address the scripts lie under: http(s), ending in "/".
                if (!WebClient::isWebAddress(*v))
                    return bad(*v);
                options.serverUrl = v->back() == '/' ? *v : *v + "/";
            }
            if (flag == "--lang")
                options.language = *v;
        } else if (flag == "--seed") {
            const auto v = value();
            if (!v)
                return missing();
            // An empty value is not "missing" here: it fails to parse and is reported as a bad
            // value, as for the other numeric options.
            options.seed = parseNumber<std::uint64_t>(*v);
            if (!options.seed)
                return bad(*v);
        } else if (flag == "--fps") {
            const auto v = value();
            if (!v)
                return missing();
            const auto fps = parseNumber<int>(*v);
            // The lower bound keeps the frame time 1/fps finite and positive; 1 and 1000 are both
            // accepted.
            if (!fps || *fps < 1 || *fps > 1000)
                return bad(*v);
            options.fps = *fps;
        } else if (flag == "--frames") {
            const auto v = value();
            if (!v)
                return missing();
            options.frames = parseNumber<long long>(*v);
            // Zero frames is a valid budget; only negative or unreadable counts are refused.
            if (!options.frames || *options.frames < 0)
                return bad(*v);
        } else if (flag == "--window") {
            const auto v = value();
            if (!v)
                return missing();
            // Splits at the first "x": "480x800" has it at index 3, giving 480 and 800. With
            // "480x800x2" the second part is "800x2", which the strict parser refuses, and without
            // an "x" both sides stay empty.
            const size_t x = v->find('x');
            const auto w = x == std::string::npos
                               ? std::nullopt
                               : parseNumber<int>(std::string_view(*v).substr(0, x));
            const auto h = x == std::string::npos
                               ? std::nullopt
                               : parseNumber<int>(std::string_view(*v).substr(x + 1));
            // Both sides must be present and lie within 64 to 8192, ends included. The options are
            // set only after this check, so a bad size never leaves one side changed.
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
                return bad(*v);
            options.windowWidth = *w;
            options.windowHeight = *h;
        } else {
            return CommandLineError{"unknown option \"" + std::string(flag) + "\""};
        }
    }
    return options;
}

}  // namespace tl
