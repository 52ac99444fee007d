/*
 * Boots the real game content without a picture and lets a test drive it by stepping frames,
 * clicking objects by path and reading labels and saved values. SetUp prepares the store, device
 * id, clock and systems, and Start must follow before objects can be reached. Much of the game's
 * state is static, so TearDown puts it back for the next test.
 */
#include "support/game_fixture.h"

#include <cmath>

#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/SaveLoadData.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "00112233445566778899aabbccddeeff";

}  // namespace

void GameFixture::SetUp() {
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    Device::overrideUniqueId(kDeviceId);
    // Values a test saves before the game starts are scrambled as the game will read them.
    SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
    SaveLoadData::SetDeviceKey(kDeviceId);
    SetNow(now);
    world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
    installHeadlessSystems(world, world.contentDirectory());
    auto scripted = std::make_unique<DesktopRewardedVideo>(&world);
    // RewardedVideo takes ownership on the next line, so this pointer is only borrowed and ends
    // with TearDown.
    videos = scripted.get();
    RewardedVideo::setCurrent(std::move(scripted));
}

void GameFixture::TearDown() {
    RewardedVideo::setCurrent(nullptr);
    // The clock's lambda captures this fixture and must not outlive it.
    Device::setClock(nullptr);
    Device::overrideUniqueId(std::nullopt);
    SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

void GameFixture::Start(const std::string& language) {
    ASSERT_TRUE(startGame(world, language));
    Frames(1);
}

void GameFixture::Run(float seconds) {
    // Rounds, because a quotient just under 36 would otherwise lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    Frames(frames);
}

void GameFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.step(kFrame);
}

GameObject& GameFixture::At(const std::string& path) const {
    GameObject* found = world.find("MainGame/" + path);
    if (!found) {
        ADD_FAILURE() << "no object MainGame/" << path;
        // Returns a real object so the test can go on, already marked as failed.
        return *world.find("MainGame");
    }
    return *found;
}

std::string GameFixture::TextAt(const std::string& path) const {
    const Text* text = At(path).getComponent<Text>();
    return text ? text->text() : std::string();
}

std::string GameFixture::Saved(const std::string& key) {
    return SaveLoadData::LoadData(key, true);
}

void GameFixture::Click(const std::string& path) {
    GameObject& target = At(path);
    if (auto* button = target.getComponent<Button>()) {
        button->click();
        return;
    }
    if (auto* control = target.getComponent<UiControl>()) {
        control->click();
        return;
    }
    ADD_FAILURE() << "nothing to click at " << path;
}

void GameFixture::SetNow(const LocalDateTime& when) {
    now = when;
    Device::setClock([this] { return now; });
}

// From 12:00:00.000, adding 90.5 s gives 43290500 ms, which splits into 12:01:30.500.
void GameFixture::AddSeconds(double seconds) {
    // Whole seconds and milliseconds, carried into minutes and hours (tests stay within a day).
    long long ms = std::llround(seconds * 1000) + now.millisecond +
                   1000LL * (now.second + 60LL * (now.minute + 60LL * now.hour));
    now.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    now.second = static_cast<int>(ms % 60);
    ms /= 60;
    now.minute = static_cast<int>(ms % 60);
    now.hour = static_cast<int>(ms / 60);
}

}  // namespace tl::test
