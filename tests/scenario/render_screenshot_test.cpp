// Screenshots from the real executable: headless through the offscreen context, and from the
// windowed front end (on SDL's offscreen video driver, so no display is needed).

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "support/game_process.h"

namespace tl::test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::size_t distinctColours = 0;
};

Picture readPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4), &stbi_image_free);
    if (!pixels)
        return {};
    std::set<std::uint32_t> colours;
    const auto* rgba = reinterpret_cast<const std::uint32_t*>(pixels.get());
    for (int i = 0; i < picture.width * picture.height; i += 7)
        colours.insert(rgba[i]);
    picture.distinctColours = colours.size();
    return picture;
}

// A machine without any GL runs the game without a picture; there is nothing to look at then.
bool drewNothing(const GameRun& run) {
    return run.err.find("running without a picture") != std::string::npos;
}

TEST(RenderScreenshot, AHeadlessRunWritesAPngOfItsLastFrame) {
    GameProcess game;
    const std::filesystem::path shot = game.dataDir() / "x.png";
    const GameRun run = game.run({"--frames", "2", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (drewNothing(run))
        GTEST_SKIP() << "no GL context on this machine";
    const Picture picture = readPicture(shot);
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.height, 800);
    EXPECT_GT(picture.distinctColours, 50u) << "the scene and its UI are drawn, not just cleared";
}

TEST(RenderScreenshot, TheWindowedFrontEndRunsItsFramesAndSavesTheLastOneAtTheWindowSize) {
    GameProcess game;
    game.setEnvironment("SDL_VIDEODRIVER", "offscreen");
    game.setEnvironment("SDL_AUDIODRIVER", "dummy");
    // SDL's offscreen video driver leaks inside Mesa's EGL for every window it opens, even in a
    // program that only opens and closes one; the headless runs keep the leak check.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    game.setEnvironment("ASAN_OPTIONS",
                        std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
    const std::filesystem::path shot = game.dataDir() / "window.png";
    const GameRun run = game.runRaw({"--data-dir", game.dataDir().string(), "--frames", "3",
                                     "--window", "240x400", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (drewNothing(run))
        GTEST_SKIP() << "no GL context on this machine";
    const Picture picture = readPicture(shot);
    EXPECT_EQ(picture.width, 240);
    EXPECT_EQ(picture.height, 400);
    EXPECT_GT(picture.distinctColours, 50u);
}

TEST(RenderScreenshot, AWindowedRunWithoutADisplayFailsAndSaysWhy) {
    GameProcess game;
    game.setEnvironment("SDL_VIDEODRIVER", "x11");
    game.setEnvironment("DISPLAY", "");
    game.setEnvironment("WAYLAND_DISPLAY", "");
    const GameRun run = game.runRaw({"--data-dir", game.dataDir().string(), "--frames", "3"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no window could be opened"), std::string::npos) << run.err;
}

TEST(RenderScreenshot, WithoutAnyFrameNoScreenshotIsWrittenAndTheRunSaysSo) {
    GameProcess game;
    const std::filesystem::path shot = game.dataDir() / "none.png";
    const GameRun run = game.run({"--frames", "0", "--screenshot", shot.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_NE(run.err.find("no screenshot"), std::string::npos) << run.err;

    // The windowed front end keeps the same budget: no frame, so no picture either.
    game.setEnvironment("SDL_VIDEODRIVER", "offscreen");
    game.setEnvironment("SDL_AUDIODRIVER", "dummy");
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    game.setEnvironment("ASAN_OPTIONS",
                        std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
    const GameRun windowed = game.runRaw(
        {"--data-dir", game.dataDir().string(), "--frames", "0", "--screenshot", shot.string()});
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_NE(windowed.err.find("no screenshot"), std::string::npos) << windowed.err;
}

TEST(RenderScreenshot, WithoutAnyGlTheRunGoesOnWithoutAPictureAndSaysSoOnce) {
    GameProcess game;
    // No EGL vendor at all, as on a machine without GL drivers.
    game.setEnvironment("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json");
    const std::filesystem::path shot = game.dataDir() / "none.png";
    const GameRun run =
        game.run({"--frames", "3", "--screenshot", shot.string(), "--dump-state", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.state().contains("Modules")) << "the run still reaches its end";
    EXPECT_FALSE(std::filesystem::exists(shot));
    const std::size_t first = run.err.find("running without a picture");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("running without a picture", first + 1), std::string::npos);
}

}  // namespace
}  // namespace tl::test
