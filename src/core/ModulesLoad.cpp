// Loading the saved progress: every row of the saved-key table in its order, with the three
// rows that are steps of their own (the language, the data version, the new day).

#include <string>

#include "core/Modules.h"
#include "core/ModulesLanguages.h"
#include "core/SaveLoadData.h"
#include "core/SavedKeys.h"
#include "platform/device/device.h"
#include "platform/storage/settings_store.h"

namespace {

// While the check flag (read just before) is 1, a device language the game offers is taken
// once; otherwise the saved code.
void LoadLanguage(const SavedKey& row) {
    if (Modules::autoCheckLang == 1) {
        const ModulesLanguages& languages = ModulesLanguages::current();
        const int index = languages.IndexOfCode(languages.DeviceLanguageCode());
        if (languages.Supported(index)) {
            Modules::indexLanguage = index;
            Modules::autoCheckLang = 0;
            // Only the language keys: saving every setting here would overwrite the player's
            // choices, which are read after this step.
            Modules::SaveCheckLanguage();
            Modules::SaveLanguageCode();
            return;
        }
    }
    SavedKeys::Read(row);
}

// A stored data version other than this one wipes the rows that depend on it.
void CheckVersion(const SavedKey& row) {
    tl::SettingsStore& store = tl::SettingsStore::current();
    const std::string key(row.key);
    const int fallback = Modules::IntParseFast(std::string(row.fallback.value_or("0")));
    if (store.getInt(key, fallback) == Modules::versionCode)
        return;
    SavedKeys::Write(row);
    for (const SavedKey& wiped : SavedKeys::All()) {
        if (wiped.wipedByNewVersion)
            SaveLoadData::DeleteVar(std::string(wiped.key));
    }
}

// The first launch of a calendar day brings new missions and challenges and refills the
// invite coins.
void CheckNewDay(const SavedKey& row) {
    const std::string key(row.key);
    std::string saved = SaveLoadData::LoadData(key, true);
    if (saved.empty())
        saved = std::string(row.fallback.value_or(""));
    const std::vector<std::string> parts = Modules::Split(saved, ';');
    const tl::LocalDateTime today = tl::Device::now();
    const bool sameDay = parts.size() >= 3 && Modules::IntParseFast(parts[0]) == today.day &&
                         Modules::IntParseFast(parts[1]) == today.month &&
                         Modules::IntParseFast(parts[2]) == today.year;
    Modules::newMissions = !sameDay;
    Modules::newChallenge = !sameDay;
    if (sameDay)
        return;
    SaveLoadData::SaveData(key,
                           std::to_string(today.day) + ";" + std::to_string(today.month) + ";" +
                               std::to_string(today.year),
                           true);
    Modules::coinMaxInvite = ModulesGroups::kInviteCoinsADay;
    Modules::SaveCheckInviteFB();
}

}  // namespace

void Modules::LoadDataSave() {
    SaveLoadData::SetDeviceKey(tl::Device::uniqueId());
    for (const SavedKey& row : SavedKeys::All()) {
        if (!row.readAtStart)
            continue;
        switch (row.form) {
            case StoredForm::languageCode:
                LoadLanguage(row);
                break;
            case StoredForm::dataVersion:
                CheckVersion(row);
                break;
            case StoredForm::day:
                CheckNewDay(row);
                break;
            default:
                SavedKeys::Read(row);
                break;
        }
    }
    const std::string noName = ModulesLanguages::current().Text(ModulesText::noName);
    if (fbName == "Null" && !noName.empty())
        fbName = noName;
}
