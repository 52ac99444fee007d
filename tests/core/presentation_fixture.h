#pragma once
// A headless world for the shared presentation operations: the silent audio output with the
// game's sounds, the services system, a content folder of its own for small scene fixtures, and
// the state block at its initial values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/CoreComponents.h"
#include "core/Modules.h"
#include "localization/LocalizationComponents.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/world.h"
#include "platform/services/services_system.h"
#include "platform/services/social_network.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/register_ui.h"
#include "runner/RunnerComponents.h"
#include "tramloop_source_dir.h"

class PresentationWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        tl::registerAudioComponents();
        tl::registerUiComponents();
        registerCoreComponents();
        registerRunnerComponents();  // the worn item placements
        registerLocalizationComponents();
        Modules::RestoreInitialValues();
        world.setContentDirectory(content.path());
        world.addSystem<tl::AudioSystem>(tl::AudioDeviceOptions{.headless = true}, gameSounds());
        world.addSystem<tl::ServicesSystem>();
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        tl::SocialNetwork::setCurrent(nullptr);
    }

    static std::filesystem::path gameContent() {
        const char* folder = std::getenv("TRAMLOOP_CONTENT");
        return folder ? folder : TRAMLOOP_SOURCE_DIR "/content";
    }
    // The game's clips, synthesised once for the whole test program.
    static const tl::SoundLibrary& gameSounds() {
        static const tl::SoundLibrary sounds =
            tl::SoundLibrary::loadFolder(gameContent() / "sounds");
        return sounds;
    }
    // Writes `json` as content file `name` of this world's content folder.
    void writeContent(const std::string& name, const std::string& json) {
        const std::filesystem::path file = content.path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void loadScene(const std::string& json) {
        writeContent("scene.json", json);
        world.loadScene("scene.json");
    }
    SoundClip clip(const std::string& name) const {
        return world.system<tl::AudioSystem>()->sounds().find(name);
    }
    // `size` one-shot players on one object, handed to the state block as its pool.
    tl::GameObject& makePool(int size) {
        tl::GameObject& holder = world.createObject("AudioPool");
        for (int i = 0; i < size; ++i)
            Modules::audioSource.emplace_back(&holder.addComponent<tl::SoundPlayer>());
        return holder;
    }
    tl::SoundPlayer& pool(int index) {
        return *Modules::audioSource.at(static_cast<size_t>(index));
    }
    // Runs frames of at most 1/20 s until the game clock reads `seconds`.
    void advanceTo(double seconds) {
        while (world.time().time < seconds - 1e-6) {
            const double left = seconds - world.time().time;
            world.step(static_cast<float>(left < 0.05 ? left : 0.05));
        }
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.step(1.0f / 60);
    }

    tl::test::TempDir content;
    tl::World world;
};
