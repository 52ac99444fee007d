#pragma once
// Runs the game executable headless in a fresh data folder and collects what it printed.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tl::test {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The --dump-state JSON when the run wrote one to standard output.
    nlohmann::json state() const;
};

class GameProcess {
  public:
    GameProcess();
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Writes an --input script into the data folder and returns its path.
    std::filesystem::path writeScript(const std::string& lines) const;
    // Sets an environment variable for the runs that follow (a fixed clock, a device id).
    void setEnvironment(std::string name, std::string value) {
        environment_.emplace_back(std::move(name), std::move(value));
    }
    // Runs `tramloop --headless --data-dir <dataDir> <arguments>`.
    GameRun run(const std::vector<std::string>& arguments) const;
    // Runs the executable with exactly these arguments.
    GameRun runRaw(const std::vector<std::string>& arguments) const;

  private:
    std::filesystem::path dataDir_;
    std::vector<std::pair<std::string, std::string>> environment_;
};

}  // namespace tl::test
