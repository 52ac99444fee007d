#pragma once
// The game process: opens the saved progress, builds the world with every engine system, loads
// the game's content and runs the frame loop, in a window or headless, until the window closes
// or the frame budget is spent; then writes the state dump when asked.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/command_line.h"

namespace tl {

class World;

class Application {
  public:
    explicit Application(CommandLine options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process exit code: 0, 1 when no window could be opened or the state dump could not be
    // written, or 2 for bad content (the message is on standard error).
    int run();

  private:
    struct Parts;
    bool start();
    // Writes the state dump when asked; false when it could not be written.
    bool finish();

    // Writes the --record script when asked; false when it could not be written.
    bool writeRecording() const;

    CommandLine options_;
    std::uint64_t seed_ = 0;
    std::filesystem::path contentDir_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tl
