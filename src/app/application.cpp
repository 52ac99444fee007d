/*
 * Carries one game process from parsed options to exit code. run() calls start(), which settles
 * the folders and the seed, opens the saved progress and only then builds the world and loads the
 * game into it; the frame loop then runs that world to its end. The recording and the state dump
 * are read from the same world afterwards, so it must outlive the loop. A failed start, bad
 * content or a faulty input script gives 2; a missing window, or a recording or dump that could
 * not be written, gives 1.
 */
#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "app/engine_systems.h"
#include "app/frame_loop.h"
#include "app/game_start.h"
#include "app/input_record.h"
#include "app/json_text.h"
#include "app/state_dump.h"
#include "app/store_upkeep.h"
#include "core/Modules.h"
#include "platform/base/file_replace.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/device/device.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/services/rewarded_video.h"
#include "platform/storage/settings_store.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

// Where the content lives: the option, then the environment, then the source tree's folder.
std::filesystem::path findContentDirectory(const CommandLine& options) {
    if (options.contentDir)
        return *options.contentDir;
    if (const char* fromEnvironment = std::getenv("TRAMLOOP_CONTENT"))
        return fromEnvironment;
    return std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content";
}

std::uint64_t seedOf(const CommandLine& options) {
    if (options.seed)
        return *options.seed;
    // Clock ticks serve as the seed when none was given, so two such runs normally differ. start()
    // keeps the value in seed_, and the recording is given it.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// TRAMLOOP_LOG=debug|info|warning|error sets the least level logged.
void applyLogLevel() {
    static constexpr std::pair<std::string_view, LogLevel> kLevels[] = {
        {"debug", LogLevel::debug},
        {"info", LogLevel::info},
        {"warning", LogLevel::warning},
        {"error", LogLevel::error}};
    const char* setting = std::getenv("TRAMLOOP_LOG");
    if (!setting)
        return;
    // The match is exact and case-sensitive: "info" sets the level, while "Info" falls through to
    // the warning and leaves the level as it was.
    for (const auto& [name, level] : kLevels) {
        if (name == setting) {
            Log::setMinimumLevel(level);
            return;
        }
    }
    Log::warning("TRAMLOOP_LOG=" + Log::quote(setting) +
                 " is not one of debug, info, warning, error");
}

// An output file on top of the saved progress would destroy it.
bool outputsSpareTheStore(const CommandLine& options, const std::filesystem::path& dataDir) {
    const struct {
        const char* option;
        const std::optional<std::string>& path;
    } outputs[] = {{"--dump-state", options.dumpState},
                   {"--screenshot", options.screenshot},
                   {"--record", options.recordFile}};
    for (const auto& output : outputs) {
        // An option not given has no path to test, and "-" is passed over without asking the
        // store.
        if (!output.path || *output.path == "-" ||
            !SettingsStore::isStoreFile(dataDir, *output.path))
            continue;
        std::fprintf(stderr,
                     "tramloop: %s %s is a file of the saved progress in %s; choose another "
                     "file\n",
                     output.option, output.path->c_str(), dataDir.c_str());
        return false;
    }
    return true;
}

void reportScriptFaults(const World& world, const CommandLine& options) {
    if (const InputSystem* input = world.system<InputSystem>()) {
        for (const std::string& fault : input->scriptFaults())
            std::fprintf(stderr, "tramloop: %s: %s\n", options.inputFile.value_or("").c_str(),
                         fault.c_str());
    }
}

}  // namespace

// Defined here so that the header gets by with a forward declaration of World. The unique_ptr
// needs the full type where Application's constructor and destructor are compiled, so both stay
// below this point.
struct Application::Parts {
    World world;
};

Application::Application(CommandLine options) : options_(std::move(options)) {}

// What could not be saved during the run gets a last try, and the store's log is folded in.
Application::~Application() {
    // The video stand-in shows its card in this world: it goes before the world does.
    RewardedVideo::setCurrent(nullptr);
    // Members are destroyed after this body, so the world in parts_ still exists while the store
    // settles.
    SettingsStore::current().settle();
}

int Application::run() {
    try {
        if (!start())
            return 2;
        const FrameLoopEnd end = runFrameLoop(parts_->world, options_);
        // Written before the loop's ending is looked at, so a run stopped by a script fault still
        // tries to leave its recording. The result counts only for a run that ended normally; the
        // other two endings have their own codes.
        const bool recorded = writeRecording();
        switch (end) {
            case FrameLoopEnd::noWindow:
                std::fputs(
                    "tramloop: no window could be opened; run with --headless on machines "
                    "without a display\n",
                    stderr);
                return 1;
            case FrameLoopEnd::scriptFault:
                reportScriptFaults(parts_->world, options_);
                return 2;
            case FrameLoopEnd::done:
                break;
        }
        // finish() stands first, so the dump is still tried when the recording failed. A good dump
        // with recorded == false still gives 1.
        return finish() && recorded ? 0 : 1;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "tramloop: content error: %s\n", e.what());
        return 2;
    }
}

bool Application::start() {
    applyLogLevel();
    contentDir_ = findContentDirectory(options_);
    if (!std::filesystem::is_directory(contentDir_)) {
        std::fprintf(stderr, "tramloop: no content folder at %s\n", contentDir_.c_str());
        return false;
    }
    const std::filesystem::path dataDir = options_.dataDir
                                              ? std::filesystem::path(*options_.dataDir)
                                              : SettingsStore::defaultDirectory();
    // Has to come before the store is opened and before the run can write an output: a clash then
    // ends the start with the saved progress untouched.
    if (!outputsSpareTheStore(options_, dataDir))
        return false;
    SettingsStore::openCurrent(dataDir);
    Device::setDataDirectory(dataDir);
    seed_ = seedOf(options_);
    // Seeding precedes the building of the world and the loading of the game, so random draws made
    // there follow the seed too.
    Random::seed(seed_);

    parts_ = std::make_unique<Parts>();
    World& world = parts_->world;
    world.setContentDirectory(contentDir_);
    installEngineSystems(world, options_, contentDir_);
    world.addSystem<StoreUpkeep>();
    if (options_.serverUrl)
        Modules::SetServerAddress(*options_.serverUrl);
    return startGame(world, options_.language);
}

bool Application::writeRecording() const {
    if (!options_.recordFile)
        return true;
    const InputSystem* input = parts_->world.system<InputSystem>();
    std::string error;
    if (input && writeInputRecording(*input, *options_.recordFile, seed_, error))
        return true;
    Log::error("could not write the input recording to " + *options_.recordFile + ": " + error);
    return false;
}

bool Application::finish() {
    if (!options_.dumpState)
        return true;
    // The JSON library's dump() throws on invalid UTF-8 by default, hence the pass through
    // withValidUtf8 first.
    const std::string text = withValidUtf8(dumpState(parts_->world)).dump(2) + "\n";
    // fputs may only fill the buffer; flushing here lets a failed write, such as on a full disk,
    // reach the exit code.
    if (*options_.dumpState == "-")
        return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    std::string error;
    if (replaceFileContents(*options_.dumpState, text, error))
        return true;
    Log::error("could not write the state dump to " + *options_.dumpState + ": " + error);
    return false;
}

}  // namespace tl
