/*
 * Parses the arguments, then prints the usage or hands the options to the application, whose run()
 * result becomes the exit code.
 */
#include <cstdio>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    auto parsed = tl::parseCommandLine(argc, argv);
    if (const auto* error = std::get_if<tl::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "tramloop: %s\n\n%s", error->message.c_str(), tl::commandLineUsage());
        return 2;
    }
    // The error case has already returned, so this std::get cannot throw.
    tl::CommandLine options = std::get<tl::CommandLine>(std::move(parsed));
    if (options.help) {
        std::fputs(tl::commandLineUsage(), stdout);
        return 0;
    }
    tl::Application app(std::move(options));
    return app.run();
}
