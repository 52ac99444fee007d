#pragma once
// The real game booted in this process, headless, on an empty store: the engine systems, the
// translation tables and the game scene as the executable starts them. Input goes through the
// input system as a script would give it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"

namespace tl::test {

// What a booted game draws: nothing (headless runs draw only when asked), or every frame.
enum class Drawn { nothing, everyFrame };

// Installs the engine systems (headless, a picture of `width` x `height` pixels) and starts the
// game in `language` (the saved or device language when none); false when it cannot start.
bool StartGame(World& world, const std::optional<std::string>& language, int width = 480,
               int height = 800, Drawn drawn = Drawn::nothing);

class BootedGame : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kPage = "MainGame/containMainGame/parentCam/MainCamera";
    static constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu/";
    static constexpr const char* kDialogs = "MainGame/CanvasDialogs/";

    void SetUp() override;
    void TearDown() override;

    void Frames(int count);
    void Run(float seconds);
    // Presses and releases the UI element at `path` on the next frame, as "click PATH" does.
    void Click(const std::string& path);
    // Presses and releases at a point of the reference screen on the next frame.
    void Tap(float x, float y);
    bool Shown(const std::string& path) const;
    // Taps play past the tutorial and waits until the run plays.
    void StartRun();

    TempDir dir;
    World world;

  private:
    void Play(const std::string& line);
};

}  // namespace tl::test
