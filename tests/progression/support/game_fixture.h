#pragma once
// The whole game scene of the real content, booted in-process on an empty store: input, audio
// (silent), animation, UI and the services' answers, but no picture. Rewarded videos are
// scripted per test; the clock is fixed and moved by the test.

#include <gtest/gtest.h>

#include <string>

#include "core/Modules.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/storage/temp_dir.h"

namespace tl::test {

class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Boots the game (the store as the test left it is what the game loads).
    void Start(const std::string& language = "EN");
    void Run(float seconds);
    void Frames(int count);

    // The object at a path below "MainGame/"; fails the test when there is none.
    GameObject& At(const std::string& path) const;
    template <class T>
    T& On(const std::string& path) const {
        T* found = At(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The text of the label at a path below "MainGame/".
    std::string TextAt(const std::string& path) const;
    // A saved value as the game reads it back ("" when absent).
    static std::string Saved(const std::string& key);
    // Presses the button at a path below "MainGame/" as a tap would (its bindings run).
    void Click(const std::string& path);

    // The local clock of the device, moved by the test.
    void SetNow(const LocalDateTime& when);
    void AddSeconds(double seconds);

    TempDir dir;
    World world;
    DesktopRewardedVideo* videos = nullptr;
    LocalDateTime now{2026, 3, 14, 12, 0, 0, 0};
};

}  // namespace tl::test
