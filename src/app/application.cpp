#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/engine_systems.h"
#include "app/frame_loop.h"
#include "app/game_start.h"
#include "app/state_dump.h"
#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/device.h"
#include "platform/scene/content_error.h"
#include "platform/scene/world.h"
#include "platform/services/rewarded_video.h"
#include "platform/storage/settings_store.h"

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
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

struct Application::Parts {
    World world;
};

Application::Application(CommandLine options) : options_(std::move(options)) {}

Application::~Application() {
    // The video stand-in shows its card in this world: it goes before the world does.
    RewardedVideo::setCurrent(nullptr);
}

int Application::run() {
    try {
        if (!start())
            return 2;
        if (!runFrameLoop(parts_->world, options_)) {
            std::fputs(
                "tramloop: no window could be opened; run with --headless on machines "
                "without a display\n",
                stderr);
            return 1;
        }
        return finish() ? 0 : 1;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "tramloop: content error: %s\n", e.what());
        return 2;
    }
}

bool Application::start() {
    contentDir_ = findContentDirectory(options_);
    if (!std::filesystem::is_directory(contentDir_)) {
        std::fprintf(stderr, "tramloop: no content folder at %s\n", contentDir_.c_str());
        return false;
    }
    const std::filesystem::path dataDir = options_.dataDir
                                              ? std::filesystem::path(*options_.dataDir)
                                              : SettingsStore::defaultDirectory();
    SettingsStore::openCurrent(dataDir);
    Device::setDataDirectory(dataDir);
    Random::seed(seedOf(options_));

    parts_ = std::make_unique<Parts>();
    World& world = parts_->world;
    world.setContentDirectory(contentDir_);
    installEngineSystems(world, options_, contentDir_);
    if (options_.serverUrl)
        Modules::SetServerAddress(*options_.serverUrl);
    return startGame(world, options_.language);
}

bool Application::finish() {
    if (!options_.dumpState)
        return true;
    const std::string text = dumpState(parts_->world).dump(2) + "\n";
    if (*options_.dumpState == "-")
        return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    std::ofstream out(*options_.dumpState);
    out << text;
    out.close();
    if (out)
        return true;
    Log::error("could not write the state dump to " + *options_.dumpState);
    return false;
}

}  // namespace tl
