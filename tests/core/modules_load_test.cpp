/*
 * Runs the save and load functions of the state block against a real store in a temporary
 * directory and checks what a player would have after each launch. A typical test loads once,
 * changes fields and saves them, edits the store or the device, then calls Relaunch, which resets
 * the block and loads again from the same directory. LoadDataSave also moves khoaBiMat from the
 * built-in key to one taken from the machine id. A test that writes protected values before its
 * first load therefore sets that key by hand, or the load would not accept them.
 */
#include <gtest/gtest.h>

#include "core/Modules.h"
#include "core/ModulesLanguages.h"
#include "core/SaveLoadData.h"
#include "core_fixture.h"

namespace {

using ModulesLoad = CoreFixture;

TEST_F(ModulesLoad, FreshInstallGetsTheStartingProgress) {
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);  // the block's 10 never reach the player
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 3);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_EQ(Modules::totalScore, 100.0f);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::volumeBackground, 1);
    EXPECT_EQ(Modules::volumeAction, 1);
    EXPECT_EQ(Modules::curvedWorld, 1);
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Modules::fbName, "no name");
    EXPECT_EQ(Modules::bonusFacebook, "No");
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_EQ(Modules::namePlayOnline.rfind("Play", 0), 0u);
    EXPECT_EQ(Modules::nameRoomOnline.rfind("Room", 0), 0u);
    // The key after a load is the first five characters of kDeviceId.
    EXPECT_EQ(SaveLoadData::khoaBiMat, "a1b2c");
}

// A protected value is stored beside a twin whose name ends in "mh", and the two must agree. The
// edited 999999 no longer fits the twin written for 300, so the coins become 0, neither of the two
// numbers. A missing twin counts the same: the 40 becomes the default 5.
TEST_F(ModulesLoad, HandEditsAndMissingTwinsFallBackToDefaults) {
    Modules::LoadDataSave();
    Modules::totalCoin = 300;
    Modules::SaveCoin();
    Modules::totalSkis = 40;
    Modules::SaveSkis();
    store().setString("SaveCoin", "999999");  // edited by hand
    store().deleteKey("SaveSkismh");          // twin removed
    Relaunch();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
}

TEST_F(ModulesLoad, AStoreCopiedToAnotherMachineLoadsAllDefaults) {
    Modules::LoadDataSave();
    Modules::totalCoin = 800;
    Modules::totalKey = 30;
    Modules::codeHeroUse = "004";
    Modules::valueSensitivity = 10;
    Modules::SaveCoin();
    Modules::SaveKey();
    Modules::SaveBodyHero();
    Modules::SaveSettingValue();

    // The new id gives another key, "ffee0" instead of "a1b2c", so the twins written on the first
    // machine no longer match their values.
    tl::Device::overrideUniqueId("ffee0011223344556677889900aabbcc");
    Relaunch();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::valueSensitivity, 60);
}

// Taking the device language clears autoCheckLang and saves the code, here index 3 and "DE". From
// then on the saved code decides, which is why Japanese changes nothing at the second launch.
TEST_F(ModulesLoad, SupportedSystemLanguageIsTakenOnceThenTheSavedCode) {
    tl::Device::overrideSystemLanguage("German");
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 3);
    EXPECT_EQ(Modules::autoCheckLang, 0);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "DE");
    EXPECT_EQ(Modules::fbName, "kein Name");  // the player without a name, in their language

    tl::Device::overrideSystemLanguage("Japanese");
    Relaunch();
    EXPECT_EQ(Modules::indexLanguage, 3);
}

TEST_F(ModulesLoad, LanguageStepKeepsTheSavedSettings) {
    // The player set their settings while the device language was not one of ours.
    tl::Device::overrideSystemLanguage("English");  // "US": not a language of the tables
    // No language is adopted here, so autoCheckLang stays 1 and the next launch looks at the
    // device again.
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::autoCheckLang, 1);
    Modules::valueSensitivity = 20;
    Modules::volumeAction = 0;
    Modules::reducedEffect = 1;
    Modules::countryEnemy = 0;
    Modules::SaveSettingValue();

    // This launch adopts French and reads the saved settings in one go. Neither step may put
    // defaults over the other's result, such as 60 over the sensitivity of 20.
    tl::Device::overrideSystemLanguage("French");
    Relaunch();
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(Modules::valueSensitivity, 20);
    EXPECT_EQ(Modules::volumeAction, 0);
    EXPECT_EQ(Modules::reducedEffect, 1);
    EXPECT_EQ(Modules::countryEnemy, 0);
}

TEST_F(ModulesLoad, SavedLanguageCodes) {
    struct Case {
        const char* code;
        int index;
    };
    const Case cases[] = {{"VN", 10}, {"SA", 6}, {"XX", 0}, {"en", 0}};
    for (const Case& c : cases) {
        // SetUp leaves the built-in key in place, but the load checks this entry under the device
        // key, so it has to be written with that one.
        SaveLoadData::khoaBiMat = "a1b2c";
        SaveLoadData::SaveData("SaveSetLanguage", c.code, true);
        Relaunch();
        EXPECT_EQ(Modules::indexLanguage, c.index) << c.code;
    }
}

// With no tables, neither the saved "DE" nor the German device can be matched. The index falls to
// 0, and autoCheckLang stays 1 so that a later launch can still choose.
TEST_F(ModulesLoad, BeforeTheTranslationTablesRegisterEnglishIsTheOnlyLanguage) {
    ModulesLanguages::setCurrent(nullptr);
    tl::Device::overrideSystemLanguage("German");
    SaveLoadData::khoaBiMat = "a1b2c";
    SaveLoadData::SaveData("SaveSetLanguage", "DE", true);
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Modules::fbName, "Null");  // no text to put in its place
    // Index 3 has no table to supply its code, so saving writes "EN" rather than failing.
    Modules::indexLanguage = 3;
    Modules::SaveLanguageCode();
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "EN");
}

TEST_F(ModulesLoad, VersionChangeWipesTheTrackPositionOnce) {
    Modules::LoadDataSave();
    Modules::indexTypeTerrain = 3;
    Modules::indexRunTerrain = 4;
    Modules::pointRunTerrain = 1.5f;
    Modules::pointHeroTerrain = 2.5f;
    Modules::listCodeTerrain = "02;03";
    for (auto save : {&Modules::SaveIndexTypeTerrain, &Modules::SaveIndexRunTerrain,
                      &Modules::SavePointRunTerrain, &Modules::SavePointHeroTerrain,
                      &Modules::SaveCodeRunTerrain}) {
        save();
    }
    // An older number makes the next load treat the store as left by another version; the load
    // then writes 2, so the wipe does not repeat.
    store().setInt("SaveVersionCode", 1);
    Relaunch();
    EXPECT_EQ(store().getInt("SaveVersionCode"), 2);
    // The list mixes plain names with "mh" twins because both halves of a pair must go. hasKey is
    // used since a default value would not show whether the entry was deleted.
    for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrainmh", "SavePointRunTerrain",
                            "SaveCodeRunTerrainmh"}) {
        EXPECT_FALSE(store().hasKey(key)) << key;
    }
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 2.5f);  // kept
}

TEST_F(ModulesLoad, NewDayFlagsAndInviteCoins) {
    Modules::LoadDataSave();
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_TRUE(Modules::newChallenge);
    // Day, month and year are joined without padding, so June is "6" and not "06".
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "11;6;2024");

    Modules::coinMaxInvite = 1200;
    Modules::SaveCheckInviteFB();
    Relaunch();  // same day
    EXPECT_FALSE(Modules::newMissions);
    EXPECT_FALSE(Modules::newChallenge);
    EXPECT_EQ(Modules::coinMaxInvite, 1200);

    // Only fourteen and a half hours have passed since 9:30, yet the date differs: a new day is
    // judged by the calendar, not by 24 elapsed hours.
    tl::Device::setFixedDateTime({2024, 6, 12, 0, 0, 1});
    Relaunch();
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
}

// A room name made of spaces counts as empty, just like the player name that was never stored.
TEST_F(ModulesLoad, EmptyNamesGetANumberedDefault) {
    SaveLoadData::khoaBiMat = "a1b2c";
    SaveLoadData::SaveData("NetworkNameRoom", "   ", true);
    Modules::LoadDataSave();
    for (const auto& [name, prefix] :
         {std::pair{Modules::namePlayOnline, "Play"}, std::pair{Modules::nameRoomOnline, "Room"}}) {
        ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
        // Both prefixes are four letters long, so the number starts at index 4; stoi throws, and
        // fails the test, if no digits follow.
        const int number = std::stoi(name.substr(4));
        EXPECT_GE(number, 0);
        EXPECT_LT(number, 1000);
    }
}

// Each part of the time is an int of its own under the given prefix, so parts are replaced one by
// one: without the stored hour 9, the current hour 3 joins the saved date and minute.
TEST_F(ModulesLoad, StoredDateTimesFillMissingPartsFromNow) {
    Modules::SaveNewDateTime("GetKey");
    EXPECT_EQ(store().getInt("GetKeyYear"), 2024);
    EXPECT_EQ(store().getInt("GetKeyMinute"), 30);
    tl::Device::setFixedDateTime({2025, 1, 2, 3, 4, 5});
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (tl::LocalDateTime{2024, 6, 11, 9, 30, 0}));
    store().deleteKey("GetKeyHour");
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (tl::LocalDateTime{2024, 6, 11, 3, 30, 0}));
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), (tl::LocalDateTime{2025, 1, 2, 3, 4, 5}));
}

}  // namespace
