// The game killed without warning at random moments while it saves its launches and the player's
// settings: afterwards the store holds every write the game had logged as written (and at most
// the one it was writing), each value beside its own twin, and nothing is set aside as damaged.
//
// The game logs each write it tries ("settings store: writing #n {...}") and each one that
// landed ("wrote #n") when TRAMLOOP_LOG=debug. A few rounds run in the suite;
// TRAMLOOP_KILL_ROUNDS=1000 (scripts/kill-test) runs a thousand.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "core/SaveLoadData.h"
#include "platform/storage/settings_store.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0a1b2c3d4e5f";
constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu";
constexpr const char* kDialogs = "MainGame/CanvasDialogs/";

int Rounds() {
    const char* setting = std::getenv("TRAMLOOP_KILL_ROUNDS");
    return setting ? std::max(1, std::atoi(setting)) : 6;
}

// Opens the settings, picks a language and closes the dialog, language after language (the
// first row, English, keeps the row template's name).
std::string SettingsScript() {
    const char* rows[] = {"Item_JP", "Item_RU", "Item_FR", "Item_DE",
                          "Item_ES", "Item_VN", "Item",    "Item_KR"};
    std::string script;
    int frame = 2;
    for (const char* row : rows) {
        script += std::to_string(frame) + " click " + kMenu + "/TopBar/buttonSetting\n";
        script += std::to_string(frame + 4) + " click " + kDialogs + "mesSetting/buttonLanguage\n";
        script += std::to_string(frame + 8) + " click " + kDialogs +
                  "listLanguageBox/contentList/" + row + "\n";
        script += std::to_string(frame + 12) + " click " + kDialogs + "mesSetting/buttonClose\n";
        frame += 16;
    }
    return script;
}

using StoreText = std::map<std::string, std::string>;

// Every key of the store as the game reads it, as text.
StoreText ReadStore(const std::filesystem::path& dir) {
    auto store = SettingsStore::open(dir);
    StoreText text;
    for (const std::string& key : store->keys())
        text[key] = store->getText(key).value_or("");
    return text;
}

// One logged write applied to what the store holds, written as the store reads it back.
void Apply(StoreText& state, const nlohmann::json& write) {
    if (write["clearAll"].get<bool>())
        state.clear();
    for (const auto& [key, value] : write["changes"].items()) {
        if (value.is_null()) {
            state.erase(key);
        } else if (value.is_string()) {
            state[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            state[key] = std::to_string(value.get<long long>());
        } else {
            char text[64];
            sqlite3_snprintf(sizeof text, text, "%!.15g", value.get<double>());
            state[key] = text;
        }
    }
}

// What a killed game had logged: the writes that landed, in order, and the one it was trying.
struct Logged {
    std::vector<nlohmann::json> landed;
    std::optional<nlohmann::json> trying;
    int writes = 0;

    void read(const std::string& line) {
        static const std::string kTrying = "settings store: writing #";
        static const std::string kLanded = "settings store: wrote #";
        if (const std::size_t at = line.find(kTrying); at != std::string::npos) {
            const std::size_t json = line.find(' ', at + kTrying.size());
            trying = nlohmann::json::parse(line.substr(json + 1));
            ++writes;
        } else if (line.find(kLanded) != std::string::npos && trying) {
            landed.push_back(*std::exchange(trying, std::nullopt));
        }
    }
};

std::vector<std::string> SetAside(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".bad-") != std::string::npos)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

TEST(Kill, EveryValueTheGameWroteSurvivesAKillAtAnyMoment) {
    GameProcess game;
    game.setEnvironment("TRAMLOOP_LOG", "debug");
    game.setEnvironment("TRAMLOOP_DEVICE_ID", kDeviceId);
    const std::filesystem::path script = game.writeScript(SettingsScript());
    std::mt19937 random(20250611);
    StoreText before;
    int kills = 0;
    for (int round = 0; round < Rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // At 15 frames a second a dialog is open four frames after its button is pressed.
        RunningGame running =
            game.start({"--fps", "15", "--frames", "135", "--input", script.string()});
        Logged logged;
        // Most kills land right after a write began; some anywhere during the start.
        const int afterWrites = std::uniform_int_distribution<int>(-2, 30)(random);
        while (logged.writes <= afterWrites) {
            const auto line = running.nextLine(60'000);
            if (!line)
                break;  // the game finished first
            logged.read(*line);
        }
        if (afterWrites >= 0)
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        for (const std::string& line : running.kill())
            logged.read(line);
        ++kills;

        StoreText expected = before;
        for (const nlohmann::json& write : logged.landed)
            Apply(expected, write);
        StoreText withTrying = expected;
        if (logged.trying)
            Apply(withTrying, *logged.trying);
        const StoreText after = ReadStore(game.dataDir());
        EXPECT_TRUE(after == expected || after == withTrying)
            << "after " << logged.landed.size() << " writes that landed";
        EXPECT_EQ(SetAside(game.dataDir()), std::vector<std::string>{});

        SaveLoadData::khoaBiMat = std::string(SaveLoadData::kBuiltInKey);
        SaveLoadData::SetDeviceKey(kDeviceId);
        for (const auto& [key, value] : after) {
            const auto twin = after.find(key + SaveLoadData::kTwinSuffix);
            if (twin != after.end()) {
                EXPECT_EQ(SaveLoadData::GiaiMaVigenere(twin->second, SaveLoadData::khoaBiMat),
                          value)
                    << key;
            }
        }
        if (HasFailure())
            break;
        before = after;
    }
    EXPECT_EQ(kills, Rounds());
    // After all that the game starts as usual on what it saved.
    const GameRun last = game.run({"--frames", "1"});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(last.err.find("damaged"), std::string::npos) << last.err;
}

}  // namespace
}  // namespace tl::test
