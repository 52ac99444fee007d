// Sound player components in a headless world: set up from scene content, played by name, and
// keeping time with the frame clock.

#include "platform/audio/sound_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/content/content_error.h"
#include "platform/scene/world.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

// The environment variable wins over the source tree. The fallback path is joined from two
// literals at compile time, so the macro must be a string literal.
std::filesystem::path contentFolder() {
    const char* content = std::getenv("TRAMLOOP_CONTENT");
    return content ? content : TRAMLOOP_SOURCE_DIR "/content";
}

// Scenes come from a scratch folder of the test's own, while sounds come from the real content
// folder. A test that names a clip calls `addAudio` first, then `load`, then `player`.
class SoundPlayerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioComponents();
        // The process id and the test name keep tests that run side by side out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("tramloop-audio-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        world.setContentDirectory(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void addAudio() {
        world.addSystem<AudioSystem>(AudioDeviceOptions{.headless = true},
                                     SoundLibrary::loadFolder(contentFolder() / "sounds"));
    }
    // `components` is pasted into a JSON array as it stands, so several components need commas
    // between them.
    void load(const std::string& components) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // `loadScene` reads the file.
        std::ofstream(dir / "scene.json")
            << R"({"objects": [{"name": "Pool", "components": [)" + components + "]}]}";
        world.loadScene("scene.json");
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.step(1.0f / 60);
    }
    // Dereferences without a check, so a scene with a SoundPlayer on "Pool" must have been loaded.
    SoundPlayer& player() { return *world.find("Pool")->getComponent<SoundPlayer>(); }

    std::filesystem::path dir;
    World world;
};

TEST_F(SoundPlayerScene, ContentSetsUpAPlayerThatEndsWithItsClip) {
    addAudio();
    load(R"({"type": "SoundPlayer", "clip": "EatCoin", "pitch": 2, "volume": 0.5})");
    SoundPlayer& coin = player();
    ASSERT_NE(coin.clip(), nullptr);
    EXPECT_EQ(coin.clip()->name(), "EatCoin");  // 0.3 s long
    EXPECT_EQ(coin.pitch(), 2.0f);
    EXPECT_EQ(coin.volume(), 0.5f);

    EXPECT_TRUE(coin.call("Play"));
    run(8);  // 0.133 s of the 0.15 s it takes at double speed
    EXPECT_TRUE(coin.isPlaying());
    // `time` counts seconds of the clip, not of the world: 8 / 60 s * 2 = 0.2667 s.
    EXPECT_NEAR(coin.time(), 0.2667, 1e-3);
    // Ten frames are 0.167 s, past the 0.15 s the clip lasts at this pitch.
    run(2);
    EXPECT_FALSE(coin.isPlaying());
}

TEST_F(SoundPlayerScene, LiveChangesAndWhatStopsASound) {
    addAudio();
    load(R"({"type": "SoundPlayer", "clip": "Background"})");
    SoundPlayer& music = player();
    music.setLoop(true);
    music.Play();
    // Changed after `Play`, so the running sound must pick it up: 60 frames are 1 s, which moves
    // the clip on by 2 s.
    music.setPitch(2);
    run(60);
    EXPECT_NEAR(music.time(), 2.0, 1e-3);
    music.Play();  // restarts from the top
    EXPECT_NEAR(music.time(), 0.0, 1e-9);

    music.setClip(world.system<AudioSystem>()->sounds().find("RoadBonus"));
    EXPECT_FALSE(music.isPlaying());  // another clip stops the old sound

    music.Play();
    world.find("Pool")->setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.Play();  // an inactive player stays quiet
    EXPECT_FALSE(music.isPlaying());

    world.find("Pool")->setActive(true);
    music.Play();
    // No frame is run in between, so destroying the object must silence its sound at once. The
    // mixer is asked because `music` may no longer refer to a live component.
    world.destroy(*world.find("Pool"));
    EXPECT_EQ(world.system<AudioSystem>()->mixer().playingCount(), 0);
}

TEST_F(SoundPlayerScene, UnknownClipNameIsAContentError) {
    addAudio();
    try {
        load(R"({"type": "SoundPlayer", "clip": "NoSuchSound"})");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        // The message must name the scene file and the field must point at the clip, so that a
        // content author can find the mistake.
        EXPECT_NE(std::string(error.what()).find("scene.json"), std::string::npos);
        EXPECT_NE(error.field().find("clip"), std::string::npos) << error.what();
    }
}

// Without an audio system there is no mixer to play on: `Play` does nothing and the queries give
// their resting values.
TEST_F(SoundPlayerScene, WorldWithoutAudioPlaysNothing) {
    load(R"({"type": "SoundPlayer"})");
    player().Play();
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(player().time(), 0.0);
}

}  // namespace
}  // namespace tl
