// The shipped sound files and the synthesiser behind them (the faults of sound files are in the
// content reader's error table, tests/content).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/sound_file.h"
#include "platform/audio/sound_library.h"
#include "platform/content/content_error.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

std::filesystem::path soundFolder() {
    const char* content = std::getenv("TRAMLOOP_CONTENT");
    return std::filesystem::path(content ? content : TRAMLOOP_SOURCE_DIR "/content") / "sounds";
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Seconds the file asks for, worked out from its own fields.
double expectedLength(const nlohmann::json& recipe) {
    if (recipe["kind"] == "effect")
        return recipe["length"].get<double>();
    return recipe["bars"].get<double>() * recipe.value("beatsPerBar", 4) * 60.0 /
           recipe["tempo"].get<double>();
}

AudioClip soundFromText(const std::string& text, const std::string& file) {
    return synthesize(readSound(parseContent(file, text)));
}

float largestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

float seamStep(const AudioClip& clip) {
    return std::abs(clip.samples().front() - clip.samples().back());
}

TEST(SoundContent, EveryFileSynthesisesAudibleSoundOfItsLength) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(soundFolder())) {
        SCOPED_TRACE(entry.path().filename().string());
        const nlohmann::json recipe = readJson(entry.path());
        const AudioClip clip = loadSoundFile(entry.path());
        ++files;

        EXPECT_EQ(clip.name(), entry.path().stem().string());
        EXPECT_NEAR(clip.length(), expectedLength(recipe), 1.0 / clip.sampleRate());
        double energy = 0;
        float peak = 0;
        for (const float s : clip.samples()) {
            ASSERT_TRUE(std::isfinite(s));
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.frames())), 0.01);
        EXPECT_LE(peak, 1.0f);
        if (recipe["kind"] == "effect") {
            // Every layer has faded out by the end, so a one-shot never ends on a click.
            EXPECT_LT(std::abs(clip.samples().back()), 0.01f);
        } else {
            EXPECT_LE(seamStep(clip), largestStep(clip.samples()));
        }
    }
    EXPECT_GT(files, 0);
}

TEST(SoundContent, LibraryHoldsEverySoundTheGamePlays) {
    const SoundLibrary library = SoundLibrary::loadFolder(soundFolder());
    for (const char* name :
         {"Button",      "TapPlay",    "OpenBox",   "SwipeMove",   "SwipeUp",
          "SwipeDown",   "UpSkis",     "Collider",  "ColliderDie", "Surprise",
          "ShowMessage", "Rocket",     "Cable",     "Trapoline",   "BrokenGlass",
          "ParReborn",   "ParColSkis", "BonusText", "RoadBonus",   "EatBonusBox",
          "PoStart",     "PoNear",     "PoFar",     "EatCoin",     "Background"}) {
        EXPECT_NE(library.find(name), nullptr) << name;
    }
    EXPECT_EQ(library.find("NoSuchSound"), nullptr);
}

// A note held to the last beat keeps sounding its release from the first sample on: without the
// wrap the loop would jump from the held note to silence.
TEST(SoundContent, TuneNoteCrossingTheEndContinuesAtTheStart) {
    const AudioClip clip = soundFromText(R"({
        "kind": "tune", "tempo": 120, "bars": 1,
        "instruments": { "organ": { "wave": "sine",
                                    "envelope": { "attack": 0.01, "release": 0.3 } } },
        "tracks": [ { "instrument": "organ", "notes": "-:2 C5:2" } ] })",
                                         "seam.json");
    ASSERT_EQ(clip.frames(), 88200u);
    const float sineStep = 2.0f * 3.14159265f * 523.25f / 44100.0f;
    EXPECT_GT(std::abs(clip.samples().back()), 0.3f);  // the note is loud right at the seam
    EXPECT_LE(seamStep(clip), sineStep * 1.05f);
    const auto start = clip.samples().begin();
    const float tailPeak = std::abs(*std::max_element(
        start, start + 2000, [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(tailPeak, 0.5f);  // the release tail sounds at the start
}

// Synthesis costs the seconds the notes sound: a tune asking for more than the limit is refused
// before any of it is rendered, so its work is bounded whatever the file says.
TEST(SoundContent, ATuneOfFiveHundredTracksOrAnHourIsRefusedBeforeItIsRendered) {
    std::string tracks;
    for (int i = 0; i < 500; ++i)
        tracks += std::string(i ? "," : "") + R"({ "instrument": "lead", "notes": "C5:2 E5:2" })";
    const std::string instruments = R"("instruments": { "lead": { "wave": "square" } })";
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {R"({ "kind": "tune", "tempo": 120, "bars": 1, )" + instruments + R"(, "tracks": [)" +
             tracks + "] }",
         "tracks"},
        {R"({ "kind": "tune", "tempo": 30, "beatsPerBar": 16, "bars": 64, )" + instruments +
             R"(, "tracks": [ { "instrument": "lead", "notes": "C5:1024" } ] })",
         "bars"},
    };
    for (const auto& c : cases) {
        try {
            readSound(parseContent("sounds/Huge.json", c.text));
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.field(), c.field) << error.what();
        }
    }
}

TEST(SoundContent, MissingFileOrFolderIsAContentError) {
    EXPECT_THROW(loadSoundFile(soundFolder() / "NoSuchSound.json"), ContentError);
    EXPECT_THROW(SoundLibrary::loadFolder(soundFolder() / "no-such-folder"), ContentError);
}

}  // namespace
}  // namespace tl
