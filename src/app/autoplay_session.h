#pragma once
// A long autopilot session in this process, for the benchmark and the soak run: the real game
// booted headless (nothing drawn) on the saved progress in `dataDir` as a returning player
// has it (the first-run guide done), played by the autopilot frame after frame, with what a
// session measures: the runs it finished and the objects alive in the world.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tl {

class World;

class AutoplaySession {
  public:
    // Throws ContentError on bad content.
    AutoplaySession(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                    std::uint64_t seed);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Steps `frames` frames of 1/60 s.
    void play(long long frames);
    // Game seconds of every run the bot finished, in order.
    const std::vector<double>& runSeconds() const;
    // Game seconds of the run still going (0 between runs).
    double runSecondsNow() const;
    // Every object in the world, inactive ones and templates included.
    std::size_t objectCount() const;
    World& world();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tl
