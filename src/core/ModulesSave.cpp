// The save family: each operation writes its rows of the saved-key table.

#include "core/Modules.h"
#include "core/SavedKeys.h"

// Writes the language row alone through Find, leaving the other settings as stored. That row's
// save pointer is SaveSettingValue, so WriteRowsOf(&SaveLanguageCode) would match nothing. Find
// returns null for a key the table lacks and the result is dereferenced at once, so the key here
// must stay equal to the table's.
void Modules::SaveLanguageCode() {
    SavedKeys::Write(*SavedKeys::Find("SaveSetLanguage"));
}

// The function passes its own address as a tag, and WriteRowsOf writes the rows whose save pointer
// equals it. Eight rows carry this one, so a change to one setting rewrites all eight.
void Modules::SaveSettingValue() {
    SavedKeys::WriteRowsOf(&SaveSettingValue);
}
void Modules::SaveScore() {
    SavedKeys::WriteRowsOf(&SaveScore);
}
void Modules::SaveCoin() {
    SavedKeys::WriteRowsOf(&SaveCoin);
}
void Modules::SaveKey() {
    SavedKeys::WriteRowsOf(&SaveKey);
}
void Modules::SaveSkis() {
    SavedKeys::WriteRowsOf(&SaveSkis);
}
void Modules::SaveHeadStart() {
    SavedKeys::WriteRowsOf(&SaveHeadStart);
}
void Modules::SaveScoreBooster() {
    SavedKeys::WriteRowsOf(&SaveScoreBooster);
}
void Modules::SaveBodyHero() {
    SavedKeys::WriteRowsOf(&SaveBodyHero);
}
void Modules::SaveSkisHero() {
    SavedKeys::WriteRowsOf(&SaveSkisHero);
}
void Modules::SaveLevelRocket() {
    SavedKeys::WriteRowsOf(&SaveLevelRocket);
}
void Modules::SaveLevelPower() {
    SavedKeys::WriteRowsOf(&SaveLevelPower);
}
void Modules::SaveLevelMagnet() {
    SavedKeys::WriteRowsOf(&SaveLevelMagnet);
}
void Modules::SaveLevelXPoint() {
    SavedKeys::WriteRowsOf(&SaveLevelXPoint);
}
void Modules::SaveLevelCable() {
    SavedKeys::WriteRowsOf(&SaveLevelCable);
}
void Modules::SaveLevelSkis() {
    SavedKeys::WriteRowsOf(&SaveLevelSkis);
}
// Joins the codes with semicolons under the key SaveHeroUnlock, which differs from the method's
// name. RewardShareFB calls this right after it adds a code.
void Modules::SaveListHeroUnlock() {
    SavedKeys::WriteRowsOf(&SaveListHeroUnlock);
}
void Modules::SaveListSkisUnlock() {
    SavedKeys::WriteRowsOf(&SaveListSkisUnlock);
}
void Modules::SaveGameGuide() {
    SavedKeys::WriteRowsOf(&SaveGameGuide);
}
void Modules::SaveDataMissions() {
    SavedKeys::WriteRowsOf(&SaveDataMissions);
}
void Modules::SaveDataChallenge() {
    SavedKeys::WriteRowsOf(&SaveDataChallenge);
}
void Modules::SaveDataMissionsOld() {
    SavedKeys::WriteRowsOf(&SaveDataMissionsOld);
}
void Modules::SaveDataChallengeOld() {
    SavedKeys::WriteRowsOf(&SaveDataChallengeOld);
}
void Modules::SaveRateGame() {
    SavedKeys::WriteRowsOf(&SaveRateGame);
}
void Modules::SaveIndexTypeTerrain() {
    SavedKeys::WriteRowsOf(&SaveIndexTypeTerrain);
}
void Modules::SaveIndexRunTerrain() {
    SavedKeys::WriteRowsOf(&SaveIndexRunTerrain);
}
// The row holds whole thousandths, so 12.345 is stored as 12345.
void Modules::SavePointRunTerrain() {
    SavedKeys::WriteRowsOf(&SavePointRunTerrain);
}
void Modules::SavePointHeroTerrain() {
    SavedKeys::WriteRowsOf(&SavePointHeroTerrain);
}
void Modules::SaveCodeRunTerrain() {
    SavedKeys::WriteRowsOf(&SaveCodeRunTerrain);
}
void Modules::SaveCheckLanguage() {
    SavedKeys::WriteRowsOf(&SaveCheckLanguage);
}
void Modules::SaveCheckInviteFB() {
    SavedKeys::WriteRowsOf(&SaveCheckInviteFB);
}
void Modules::SaveBonusFacebook() {
    SavedKeys::WriteRowsOf(&SaveBonusFacebook);
}
// One row takes three counters in the order bonusFirst, bonusWin, totalWin, for example 3;7;12.
void Modules::SaveBonusWinFirst() {
    SavedKeys::WriteRowsOf(&SaveBonusWinFirst);
}
void Modules::SaveNetworkNamePlay() {
    SavedKeys::WriteRowsOf(&SaveNetworkNamePlay);
}
void Modules::SaveNetworkNameRoom() {
    SavedKeys::WriteRowsOf(&SaveNetworkNameRoom);
}
