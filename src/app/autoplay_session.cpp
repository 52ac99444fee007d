/*
 * Boots the game headless with the autopilot on and steps it at a fixed frame time, so a caller
 * can measure a long session. The constructor does all the booting, play() advances the world, and
 * the getters read from the world or its bot. The current store, the random source and the Modules
 * values are shared by the whole process, so sessions must follow one another, not overlap.
 */
#include "app/autoplay_session.h"

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "app/store_upkeep.h"
#include "autopilot/Autopilot.h"
#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/device/device.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/rewarded_video.h"
#include "platform/storage/settings_store.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the object itself and its whole subtree: a parent with two childless children gives 3.
std::size_t CountTree(const GameObject& object) {
    std::size_t count = 1;
    for (int i = 0; i < object.childCount(); ++i)
        count += CountTree(object.child(i));
    return count;
}

}  // namespace

struct AutoplaySession::Parts {
    World world;
    autopilot::Autopilot* bot = nullptr;
};

AutoplaySession::AutoplaySession(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& contentDir, std::uint64_t seed)
    : parts_(std::make_unique<Parts>()) {
    SettingsStore::openCurrent(dataDir);
    Device::setDataDirectory(dataDir);
    // Modules keeps its values outside the world, so they are reset before this session's game
    // starts.
    Modules::RestoreInitialValues();
    Random::seed(seed);
    World& world = parts_->world;
    world.setContentDirectory(contentDir);
    CommandLine options;
    options.headless = true;
    options.autoplay = true;
    installEngineSystems(world, options, contentDir);
    world.addSystem<StoreUpkeep>();
    parts_->bot = world.system<autopilot::Autopilot>();
    startGame(world, std::nullopt);
    // A returning player: the first run's guide is behind them.
    Modules::gameGuide = "NO";
    Modules::SaveGameGuide();
}

AutoplaySession::~AutoplaySession() {
    // The video stand-in shows its card in this world: it goes before the world does.
    RewardedVideo::setCurrent(nullptr);
    // The world goes while the store is still current; only then is the store settled, and it is
    // dropped last.
    parts_.reset();
    SettingsStore::current().settle();
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

void AutoplaySession::play(long long frames) {
    for (long long i = 0; i < frames; ++i)
        parts_->world.step(kFrame);
}

const std::vector<double>& AutoplaySession::runSeconds() const {
    return parts_->bot->runSeconds();
}

double AutoplaySession::runSecondsNow() const {
    return parts_->bot->runSecondsNow();
}

std::size_t AutoplaySession::objectCount() const {
    std::size_t count = 0;
    for (const auto& root : parts_->world.roots())
        count += CountTree(*root);
    return count;
}

World& AutoplaySession::world() {
    return parts_->world;
}

}  // namespace tl
