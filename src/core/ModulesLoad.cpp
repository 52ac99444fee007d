#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "localization/AllLanguages.h"
#include "localization/LanguageCodes.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/device/device.h"
#include "platform/storage/settings_store.h"

namespace {

// The saved value under `key`, or `fallback` when it is absent or fails its twin check.
std::string Load(const char* key, const std::string& fallback) {
    std::string value = SaveLoadData::LoadData(key, true);
    return value.empty() ? fallback : value;
}

int LoadNumber(const char* key, const char* fallback) {
    return Modules::IntParseFast(Load(key, fallback));
}

// Thousandths with an optional leading "-".
float LoadPoint(const char* key) {
    std::string text = Load(key, "0");
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    const float value = static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
    return negative ? -value : value;
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

bool Supported(int index) {
    const std::vector<bool>& support = AllLanguages::get().listSupport;
    return index >= 0 && index < static_cast<int>(support.size()) &&
           support[static_cast<size_t>(index)];
}

void LoadLanguage() {
    Modules::autoCheckLang = LoadNumber("SaveCheckLanguage", "1");
    if (Modules::autoCheckLang == 1) {
        const std::string code = LanguageCodes::ToCountryCode(tl::Device::systemLanguage());
        const int index = AllLanguages::IndexOfShort(code);
        if (Supported(index)) {
            Modules::indexLanguage = index;
            Modules::autoCheckLang = 0;
            // Only the language keys: the other settings are not loaded yet, and saving them
            // here would overwrite the player's choices with the initial values.
            Modules::SaveCheckLanguage();
            Modules::SaveLanguageCode();
            return;
        }
    }
    int index = AllLanguages::IndexOfShort(Load("SaveSetLanguage", "EN"));
    if (index < 0)
        index = 0;
    if (Supported(index))
        Modules::indexLanguage = index;
    if (Modules::indexLanguage < 0)
        Modules::indexLanguage = 0;
}

void LoadVersion() {
    tl::SettingsStore& store = tl::SettingsStore::current();
    if (store.getInt("SaveVersionCode", 0) == Modules::versionCode)
        return;
    store.setInt("SaveVersionCode", Modules::versionCode);
    store.flush();
    // Track positions of another data version do not fit this one's terrain.
    for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain",
                            "SaveCodeRunTerrain"}) {
        SaveLoadData::DeleteVar(key);
    }
}

void CheckNewDay() {
    const tl::LocalDateTime today = tl::Device::now();
    const std::vector<std::string> saved = Modules::Split(Load("SaveOldDay", "1;1;2000"), ';');
    const bool sameDay = saved.size() >= 3 && Modules::IntParseFast(saved[0]) == today.day &&
                         Modules::IntParseFast(saved[1]) == today.month &&
                         Modules::IntParseFast(saved[2]) == today.year;
    Modules::newMissions = !sameDay;
    Modules::newChallenge = !sameDay;
    if (sameDay)
        return;
    SaveLoadData::SaveData("SaveOldDay",
                           std::to_string(today.day) + ";" + std::to_string(today.month) + ";" +
                               std::to_string(today.year),
                           true);
    Modules::coinMaxInvite = 5000;
    Modules::SaveCheckInviteFB();
}

std::string LoadName(const char* key, const char* prefix) {
    std::string name = WithoutSpaces(SaveLoadData::LoadData(key, true));
    return name.empty() ? prefix + std::to_string(tl::Random::range(0, 1000)) : name;
}

}  // namespace

void Modules::LoadDataSave() {
    SaveLoadData::SetDeviceKey(tl::Device::uniqueId());

    totalScore = static_cast<float>(
        IntParseFast(Load("SaveScore", std::to_string(tl::roundToInt(totalScore)))));
    totalCoin = LoadNumber("SaveCoin", "0");
    totalKey = LoadNumber("SaveKey", "0");
    totalSkis = LoadNumber("SaveSkis", "5");
    totalHeadStart = LoadNumber("SaveHeadStart", "3");
    totalScoreBooster = LoadNumber("SaveScoreBooster", "0");
    codeHeroUse = Load("SaveBodyHero", "001");
    codeSkisUse = Load("SaveSkisHero", "001");
    levelUpgradeRocket = LoadNumber("SaveLevelRocket", "0");
    levelUpgradePower = LoadNumber("SaveLevelPower", "0");
    levelUpgradeMagnet = LoadNumber("SaveLevelMagnet", "0");
    levelUpgradeXPoint = LoadNumber("SaveLevelXPoint", "0");
    levelUpgradeCable = LoadNumber("SaveLevelCable", "0");
    levelUpgradeSkis = LoadNumber("SaveLevelSkis", "0");

    listHeroUnlock = Split(Load("SaveHeroUnlock", "001"), ';');
    listSkisUnlock = Split(Load("SaveSkisUnlock", "001"), ';');

    bonusFacebook = Load("SaveBonusFacebook", "No");

    LoadLanguage();
    if (fbName == "Null")
        fbName = AllLanguages::Text(AllLanguages::get().topNoName);

    volumeBackground = LoadNumber("SaveSetVolumeBG", "1");
    volumeAction = LoadNumber("SaveSetVolumeAT", "1");
    reducedEffect = LoadNumber("SaveReducedEffect", "0");
    valueSensitivity = LoadNumber("SaveSensitivity", "60");
    countryEnemy = LoadNumber("SaveCountryEnemy", "1");
    curvedWorld = LoadNumber("SaveCurvedWorld", "1");
    clickRate = LoadNumber("SaveRateGame", "0");
    coinMaxInvite = LoadNumber("SaveCheckInviteFB", "5000");

    LoadVersion();

    indexTypeTerrain = LoadNumber("SaveIndexTypeTerrain", "0");
    indexRunTerrain = LoadNumber("SaveIndexRunTerrain", "0");
    pointRunTerrain = LoadPoint("SavePointRunTerrain");
    pointHeroTerrain = LoadPoint("SavePointHeroTerrain");
    listCodeTerrain = Load("SaveCodeRunTerrain", "");

    gameGuide = Load("SaveGameGuide", "YES");

    CheckNewDay();

    dataMissionsUse = Load("SaveDataMissions", "");
    dataChallengeUse = Load("SaveDataChallenge", "");
    dataMissionsOld = Load("SaveDataMissionsOld", "");
    dataChallengeOld = Load("SaveDataChallengeOld", "");

    namePlayOnline = LoadName("NetworkNamePlay", "Play");
    nameRoomOnline = LoadName("NetworkNameRoom", "Room");

    // Missing parts (a value this game never writes) count as 0.
    const std::vector<std::string> wins = Split(Load("SaveBonusWinFirst", "0;0;0"), ';');
    auto part = [&](size_t i) { return i < wins.size() ? IntParseFast(wins[i]) : 0; };
    bonusFirst = part(0);
    bonusWin = part(1);
    totalWin = part(2);
}
