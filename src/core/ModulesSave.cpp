#include <string>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "localization/AllLanguages.h"
#include "platform/base/rounding.h"

namespace {

void Save(const char* key, const std::string& value) {
    SaveLoadData::SaveData(key, value, true);
}
void Save(const char* key, int value) {
    Save(key, std::to_string(value));
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += ';';
        text += pieces[i];
    }
    return text;
}

// Thousandths, rounded, with a leading "-" when negative.
int Thousandths(float value) {
    return tl::roundToInt(value * 1000.0f);
}

}  // namespace

void Modules::SaveLanguageCode() {
    const std::vector<std::string>& codes = AllLanguages::get().listLangShort;
    const int index =
        indexLanguage >= 0 && indexLanguage < static_cast<int>(codes.size()) ? indexLanguage : 0;
    Save("SaveSetLanguage", codes[static_cast<size_t>(index)]);
}

void Modules::SaveSettingValue() {
    SaveLanguageCode();
    Save("SaveSetVolumeBG", volumeBackground);
    Save("SaveSetVolumeAT", volumeAction);
    Save("SaveReducedEffect", reducedEffect);
    Save("SaveSkyEffect", skyEffect);
    Save("SaveSensitivity", valueSensitivity);
    Save("SaveCountryEnemy", countryEnemy);
    Save("SaveCurvedWorld", curvedWorld);
}

void Modules::SaveScore() {
    Save("SaveScore", tl::roundToInt(totalScore));
}
void Modules::SaveCoin() {
    Save("SaveCoin", totalCoin);
}
void Modules::SaveKey() {
    Save("SaveKey", totalKey);
}
void Modules::SaveSkis() {
    Save("SaveSkis", totalSkis);
}
void Modules::SaveHeadStart() {
    Save("SaveHeadStart", totalHeadStart);
}
void Modules::SaveScoreBooster() {
    Save("SaveScoreBooster", totalScoreBooster);
}
void Modules::SaveBodyHero() {
    Save("SaveBodyHero", codeHeroUse);
}
void Modules::SaveSkisHero() {
    Save("SaveSkisHero", codeSkisUse);
}
void Modules::SaveLevelRocket() {
    Save("SaveLevelRocket", levelUpgradeRocket);
}
void Modules::SaveLevelPower() {
    Save("SaveLevelPower", levelUpgradePower);
}
void Modules::SaveLevelMagnet() {
    Save("SaveLevelMagnet", levelUpgradeMagnet);
}
void Modules::SaveLevelXPoint() {
    Save("SaveLevelXPoint", levelUpgradeXPoint);
}
void Modules::SaveLevelCable() {
    Save("SaveLevelCable", levelUpgradeCable);
}
void Modules::SaveLevelSkis() {
    Save("SaveLevelSkis", levelUpgradeSkis);
}
void Modules::SaveListHeroUnlock() {
    Save("SaveHeroUnlock", Joined(listHeroUnlock));
}
void Modules::SaveListSkisUnlock() {
    Save("SaveSkisUnlock", Joined(listSkisUnlock));
}
void Modules::SaveGameGuide() {
    Save("SaveGameGuide", gameGuide);
}
void Modules::SaveDataMissions() {
    Save("SaveDataMissions", dataMissionsUse);
}
void Modules::SaveDataChallenge() {
    Save("SaveDataChallenge", dataChallengeUse);
}
void Modules::SaveDataMissionsOld() {
    Save("SaveDataMissionsOld", dataMissionsOld);
}
void Modules::SaveDataChallengeOld() {
    Save("SaveDataChallengeOld", dataChallengeOld);
}
void Modules::SaveRateGame() {
    Save("SaveRateGame", clickRate);
}
void Modules::SaveIndexTypeTerrain() {
    Save("SaveIndexTypeTerrain", indexTypeTerrain);
}
void Modules::SaveIndexRunTerrain() {
    Save("SaveIndexRunTerrain", indexRunTerrain);
}
void Modules::SavePointRunTerrain() {
    Save("SavePointRunTerrain", Thousandths(pointRunTerrain));
}
void Modules::SavePointHeroTerrain() {
    Save("SavePointHeroTerrain", Thousandths(pointHeroTerrain));
}
void Modules::SaveCodeRunTerrain() {
    Save("SaveCodeRunTerrain", listCodeTerrain);
}
void Modules::SaveCheckLanguage() {
    Save("SaveCheckLanguage", autoCheckLang);
}
void Modules::SaveCheckInviteFB() {
    Save("SaveCheckInviteFB", coinMaxInvite);
}
void Modules::SaveBonusFacebook() {
    Save("SaveBonusFacebook", bonusFacebook);
}
void Modules::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" +
                                  std::to_string(totalWin));
}
void Modules::SaveNetworkNamePlay() {
    Save("NetworkNamePlay", namePlayOnline);
}
void Modules::SaveNetworkNameRoom() {
    Save("NetworkNameRoom", nameRoomOnline);
}
