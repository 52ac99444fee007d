// The game opens on the main page: the play tap and run-in, the menu's buttons, the back key and
// a language forced from the command line, seen through the state dump.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_process.h"

namespace tl::test {
namespace {

// Drives the real game executable from scripts of timed input and checks the JSON state it leaves
// behind. A test writes a script whose lines begin with a frame number, launches the game for a
// fixed number of frames, and compares pages, dialogs, module values and saved values with what
// the input should have caused. The state describes the end of a run, so looking at an earlier
// moment takes a separate, shorter launch. Saved data stays with the GameProcess object: launches
// through one object follow on from each other.
constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu";
constexpr const char* kPlay = "MainGame/containMainGame/CanvasMain/containUIPlay";
// Ends in a slash, so a dialog's name is appended directly; kMenu and kPlay need a "/" before a
// child's name.
constexpr const char* kDialogs = "MainGame/CanvasDialogs/";

// Returns a null JSON value when the game exits with an error, after recording the failure.
// Callers assert that it is not null before indexing, because operator[] on a const JSON value
// must not be used for a missing key.
nlohmann::json RunFrames(GameProcess& game, const std::string& script, int frames,
                         std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"--frames",     std::to_string(frames),
                                          "--seed",       "3",
                                          "--input",      game.writeScript(script).string(),
                                          "--dump-state", "-"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const GameRun run = game.run(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? run.state() : nlohmann::json();
}

// A text of the translation table, as the game's content holds it.
std::string Translation(const std::string& key, const std::string& code) {
    // A missing key or language becomes null here, and get<std::string>() throws on null, so a gap
    // in the table fails the test instead of comparing as empty text.
    std::ifstream in(std::string(TRAMLOOP_CONTENT_DIR) + "/texts/AllLanguages.json");
    return nlohmann::json::parse(in)["texts"][key][code].get<std::string>();
}

TEST(MainGame, ATapPlaysTheRunInAndPlayBeginsAfterTheDismayClip) {
    // The tap lands at frame 10; the start event follows within a few frames; the runner's
    // dismay clip lasts 1.5 s (90 frames at 60 fps).
    const struct {
        // With the tap at 10 and 90 frames of clip, play cannot begin before frame 100: 95 still
        // falls inside the clip, and 115 leaves about 15 frames for the delay of the start event.
        int frames;
        const char* status;
    } timeline[] = {{8, "menu"}, {30, "start"}, {95, "start"}, {115, "play"}};
    for (const auto& moment : timeline) {
        SCOPED_TRACE(moment.frames);
        GameProcess game;
        const nlohmann::json state = RunFrames(game, "10 tap 240 400\n", moment.frames);
        ASSERT_FALSE(state.is_null());
        EXPECT_EQ(state["Modules"]["statusGame"], moment.status);
        const nlohmann::json& pages = state["ui"]["pages"];
        // At frames 30 and 95 neither page is expected: the menu has gone and the play page has
        // not yet come.
        EXPECT_EQ(pages.contains(kMenu), moment.frames < 10);
        EXPECT_EQ(pages.contains(kPlay), std::string(moment.status) == "play");
    }
}

TEST(MainGame, EveryMenuButtonOpensItsPageOrDialog) {
    const struct {
        const char* button;
        const char* opens;
        // Says how to read opens: true for a full page path, false for a dialog name to be put
        // after kDialogs.
        bool page;
    } cases[] = {
        {"buttonTopRun", "MainGame/containAchievement", true},
        {"buttonHero", "MainGame/containHeroConstruct", true},
        {"buttonShop", "MainGame/containShopItem", true},
        {"buttonOnline", "findOpponentsBox", false},
        {"TopBar/buttonSetting", "mesSetting", false},
        {"parentSkis", "getSkisBox", false},
        {"parentKey", "getKeysBox", false},
        {"buttonFreeCoins", "socialMediabox", false},
        {"buttonMissions", "missionsBox", false},
        {"buttonChallenge", "challengeBox", false},
        {"buttonShare", "shareFBBox", false},
        {"buttonInvite", "inviteFBBox", false},
        {"buttonRate", "rateBox", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameProcess game;
        const nlohmann::json state =
            RunFrames(game, std::string("3 click ") + kMenu + "/" + c.button + "\n", 30);
        ASSERT_FALSE(state.is_null());
        EXPECT_EQ(state["Modules"]["statusGame"], "menu");
        if (c.page) {
            EXPECT_TRUE(state["ui"]["pages"].contains(c.opens)) << state["ui"].dump(1);
            // A page takes the place of the whole main page, so its absence is checked too.
            EXPECT_FALSE(state["ui"]["pages"].contains("MainGame/containMainGame"));
        } else {
            EXPECT_TRUE(state["ui"]["dialogs"].contains(std::string(kDialogs) + c.opens))
                << state["ui"].dump(1);
        }
    }
}

TEST(MainGame, APageGoesHomeAndADialogClosesWithItsButton) {
    GameProcess game;
    // The steps depend on each other: the settings click at 20 needs the menu that the home click
    // at 10 brings back.
    const nlohmann::json state = RunFrames(
        game,
        std::string("3 click ") + kMenu + "/buttonShop\n" +
            "10 click MainGame/containShopItem/Canvas/NavBar/buttonHome\n" + "20 click " + kMenu +
            "/TopBar/buttonSetting\n" + "40 click " + kDialogs + "mesSetting/buttonClose\n",
        70);
    ASSERT_FALSE(state.is_null());
    EXPECT_TRUE(state["ui"]["pages"].contains(kMenu));
    EXPECT_FALSE(state["ui"]["pages"].contains("MainGame/containShopItem"));
    EXPECT_TRUE(state["ui"]["dialogs"].empty()) << state["ui"]["dialogs"].dump(1);
}

TEST(MainGame, BackKeyDoesNothingOnTheMenuAndPausesARun) {
    GameProcess game;
    const nlohmann::json menu = RunFrames(game, "5 key back\n", 20);
    ASSERT_FALSE(menu.is_null());
    EXPECT_TRUE(menu["ui"]["dialogs"].empty());
    EXPECT_EQ(menu["Modules"]["statusGame"], "menu");

    // Play has begun by frame 115, so the key at 130 reaches a run in progress.
    const nlohmann::json run = RunFrames(game, "10 tap 240 400\n130 key back\n", 150);
    ASSERT_FALSE(run.is_null());
    EXPECT_TRUE(run["ui"]["dialogs"].contains(std::string(kDialogs) + "mesPauseGame"));
}

TEST(MainGame, ChoosingALanguageInTheDialogRelabelsTheMenuAndSavesTheCode) {
    GameProcess game;
    const std::string languages = std::string(kDialogs) + "listLanguageBox";
    // The script closes just the settings dialog, yet no dialog may be left at the end, so
    // choosing the language has to close the list by itself.
    const nlohmann::json state = RunFrames(
        game,
        std::string("3 click ") + kMenu + "/TopBar/buttonSetting\n" + "20 click " + kDialogs +
            "mesSetting/buttonLanguage\n" + "40 click " + languages + "/contentList/Item_JP\n" +
            "60 click " + kDialogs + "mesSetting/buttonClose\n",
        90);
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["Modules"]["indexLanguage"], 7);
    EXPECT_EQ(state["store"]["SaveSetLanguage"], "JP");
    EXPECT_TRUE(state["ui"]["dialogs"].empty()) << state["ui"]["dialogs"].dump(1);
    const nlohmann::json& texts = state["ui"]["pages"][kMenu]["texts"];
    EXPECT_EQ(texts["panelTapToPlay/textTapToPlay"], Translation("menuTapToPlay", "JP"));
    EXPECT_EQ(texts["buttonHero/textButHero"], Translation("menuHero", "JP"));
    EXPECT_EQ(texts["buttonMissions/textButMission"], Translation("menuMissions", "JP"));

    // The next launch starts in the saved language.
    const nlohmann::json next = RunFrames(game, "", 3);
    ASSERT_FALSE(next.is_null());
    EXPECT_EQ(next["Modules"]["indexLanguage"], 7);
}

TEST(MainGame, ALanguageForcedForOneRunLabelsTheMenuAndIsNotSaved) {
    GameProcess game;
    const nlohmann::json russian = RunFrames(game, "", 3, {"--lang", "RU"});
    ASSERT_FALSE(russian.is_null());
    EXPECT_EQ(russian["Modules"]["indexLanguage"], 1);
    const nlohmann::json& texts = russian["ui"]["pages"][kMenu]["texts"];
    EXPECT_EQ(texts["panelTapToPlay/textTapToPlay"], Translation("menuTapToPlay", "RU"))
        << texts.dump(1);
    EXPECT_EQ(texts["buttonShop/textButShop"], Translation("menuShop", "RU"));
    // value() supplies "" when no language was ever saved, so a missing key passes as well.
    EXPECT_NE(russian["store"].value("SaveSetLanguage", ""), "RU");

    const nlohmann::json again = RunFrames(game, "", 3);
    ASSERT_FALSE(again.is_null());
    EXPECT_EQ(again["Modules"]["indexLanguage"], 0);

    // The code is accepted in lower case too.
    const nlohmann::json lowerCase = RunFrames(game, "", 1, {"--lang", "vn"});
    ASSERT_FALSE(lowerCase.is_null());
    EXPECT_EQ(lowerCase["Modules"]["indexLanguage"], 10);

    // Calls run directly because RunFrames would record the expected exit code 2 as a failure.
    const GameRun bad = game.run({"--frames", "1", "--lang", "XX"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--lang XX"), std::string::npos) << bad.err;
    // The refused start counted no launch.
    const nlohmann::json after = RunFrames(game, "", 1);
    ASSERT_FALSE(after.is_null());
    // If the lower-case launch reported 3, this one must report 4; a counted refusal would make it
    // 5.
    EXPECT_EQ(after["Modules"]["totalUseGame"],
              lowerCase["Modules"]["totalUseGame"].get<int>() + 1);
}

}  // namespace
}  // namespace tl::test
