#pragma once
// Runs the game executable headless in a fresh data folder and collects what it printed.

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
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

// A game started in the background, whose standard error is read line by line while it runs.
class RunningGame {
  public:
    RunningGame(pid_t pid, int errorOutput);
    RunningGame(RunningGame&& other) noexcept;
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    RunningGame& operator=(RunningGame&&) = delete;
    ~RunningGame();  // kills the game if it still runs

    // The next whole line, waiting up to `timeoutMs`; nullopt on a timeout or once it ended.
    std::optional<std::string> nextLine(int timeoutMs);
    // Kills the game at once (SIGKILL) and returns the lines it wrote before it died.
    std::vector<std::string> kill();

  private:
    pid_t pid_;
    int errorOutput_;
    std::string buffered_;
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
    // Runs that follow play as device `deviceId` with these values already in its store,
    // scrambled as the game scrambles them (a player past the guide, with coins or keys).
    void setSavedValues(const std::string& deviceId,
                        const std::vector<std::pair<std::string, std::string>>& values);
    // Sets an environment variable for the runs that follow (a fixed clock, a device id).
    void setEnvironment(std::string name, std::string value) {
        environment_.emplace_back(std::move(name), std::move(value));
    }
    // Runs `tramloop --headless --data-dir <dataDir> <arguments>`.
    GameRun run(const std::vector<std::string>& arguments) const;
    // Runs the executable with exactly these arguments.
    GameRun runRaw(const std::vector<std::string>& arguments) const;
    // Starts `tramloop --headless --data-dir <dataDir> <arguments>` in the background.
    RunningGame start(const std::vector<std::string>& arguments) const;

  private:
    std::vector<std::string> withDefaults(const std::vector<std::string>& arguments) const;
    [[noreturn]] void execGame(const std::vector<std::string>& arguments, int out, int err) const;

    std::filesystem::path dataDir_;
    std::vector<std::pair<std::string, std::string>> environment_;
};

}  // namespace tl::test
