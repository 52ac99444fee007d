/*
 * Maps each saved key to a field of Modules through one table, and converts between the field and
 * its stored text. On writing, a save function of Modules passes its own address to WriteRowsOf,
 * which formats the matching rows and hands them to SaveLoadData. On reading, Read fetches the
 * text, substitutes a fallback when there is none, and Parse sets the field. The row's member type
 * picks the conversion and its form refines it, so the two must agree. Two integer forms bypass
 * SaveLoadData and go to the settings store as plain integers.
 */
#include "core/SavedKeys.h"

#include <algorithm>

#include "core/Modules.h"
#include "core/ModulesLanguages.h"
#include "core/SaveLoadData.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/storage/settings_store.h"

namespace {

// Totals (coins, keys, boosters, scores, wins) are read within this, far beyond any player's
// and with room for the sums the game makes with them.
constexpr SavedBounds kTotal{0, 1'000'000'000};
// Clamping on read keeps a stored level within the upgrade range: with a stored -3 the field
// becomes 0.
constexpr SavedBounds kLevel{0, ModulesGroups::kMostUpgradeLevel};
// A stored launch count of 5000 is read as 1000.
constexpr SavedBounds kLaunches{0, 1000};
constexpr SavedBounds kUnbounded{};

using M = Modules;
using enum StoredForm;

// Rows that loading leaves alone, and rows deleted when the stored data version is another.
constexpr SavedKey NotReadAtStart(SavedKey row) {
    row.readAtStart = false;
    return row;
}
// Marks the row and deletes nothing itself; the code that compares data versions has to act on the
// flag.
constexpr SavedKey Versioned(SavedKey row) {
    row.wipedByNewVersion = true;
    return row;
}

// Each row gives the key, the field, the stored form, the fallback text, the bounds and the save
// function that writes it. Keys are what existing saves are found by, so renaming one loses the
// value stored under the old name. A fallback is text in the stored form and goes through Parse
// like a loaded value. Rows without a save function, such as SaveVersionCode, are not reached by
// the save family and need a direct Write or their own code.
constexpr SavedKey kSavedKeys[] = {
    {"SaveScore", &M::totalScore, score, std::nullopt, kTotal, &M::SaveScore},
    {"SaveCoin", &M::totalCoin, wholeNumber, "0", kTotal, &M::SaveCoin},
    {"SaveKey", &M::totalKey, wholeNumber, "0", kTotal, &M::SaveKey},
    {"SaveSkis", &M::totalSkis, wholeNumber, "5", kTotal, &M::SaveSkis},
    // A new player starts with three head starts, although the block itself starts with none.
    {"SaveHeadStart", &M::totalHeadStart, wholeNumber, "3", kTotal, &M::SaveHeadStart},
    {"SaveScoreBooster", &M::totalScoreBooster, wholeNumber, "0", kTotal, &M::SaveScoreBooster},
    {"SaveBodyHero", &M::codeHeroUse, text, "001", kUnbounded, &M::SaveBodyHero},
    {"SaveSkisHero", &M::codeSkisUse, text, "001", kUnbounded, &M::SaveSkisHero},
    {"SaveLevelRocket", &M::levelUpgradeRocket, wholeNumber, "0", kLevel, &M::SaveLevelRocket},
    {"SaveLevelPower", &M::levelUpgradePower, wholeNumber, "0", kLevel, &M::SaveLevelPower},
    {"SaveLevelMagnet", &M::levelUpgradeMagnet, wholeNumber, "0", kLevel, &M::SaveLevelMagnet},
    {"SaveLevelXPoint", &M::levelUpgradeXPoint, wholeNumber, "0", kLevel, &M::SaveLevelXPoint},
    {"SaveLevelCable", &M::levelUpgradeCable, wholeNumber, "0", kLevel, &M::SaveLevelCable},
    {"SaveLevelSkis", &M::levelUpgradeSkis, wholeNumber, "0", kLevel, &M::SaveLevelSkis},
    {"SaveHeroUnlock", &M::listHeroUnlock, codeList, "001", kUnbounded, &M::SaveListHeroUnlock},
    {"SaveSkisUnlock", &M::listSkisUnlock, codeList, "001", kUnbounded, &M::SaveListSkisUnlock},
    {"SaveBonusFacebook", &M::bonusFacebook, text, "No", kUnbounded, &M::SaveBonusFacebook},
    {"SaveCheckLanguage", &M::autoCheckLang, wholeNumber, "1", kUnbounded, &M::SaveCheckLanguage},
    {"SaveSetLanguage", &M::indexLanguage, languageCode, "EN", kUnbounded, &M::SaveSettingValue},
    {"SaveSetVolumeBG", &M::volumeBackground, wholeNumber, "1", kUnbounded, &M::SaveSettingValue},
    {"SaveSetVolumeAT", &M::volumeAction, wholeNumber, "1", kUnbounded, &M::SaveSettingValue},
    {"SaveReducedEffect", &M::reducedEffect, wholeNumber, "0", kUnbounded, &M::SaveSettingValue},
    // Written with the settings but never read: the sky effect starts off on every launch.
    NotReadAtStart(
        {"SaveSkyEffect", &M::skyEffect, wholeNumber, "0", kUnbounded, &M::SaveSettingValue}),
    {"SaveSensitivity", &M::valueSensitivity, wholeNumber, "60", kUnbounded, &M::SaveSettingValue},
    {"SaveCountryEnemy", &M::countryEnemy, wholeNumber, "1", kUnbounded, &M::SaveSettingValue},
    {"SaveCurvedWorld", &M::curvedWorld, wholeNumber, "1", kUnbounded, &M::SaveSettingValue},
    {"SaveRateGame", &M::clickRate, wholeNumber, "0", kUnbounded, &M::SaveRateGame},
    {"SaveCheckInviteFB", &M::coinMaxInvite, wholeNumber, "5000", kTotal, &M::SaveCheckInviteFB},
    {"SaveVersionCode", &M::versionCode, dataVersion, "0"},
    // The track position of another data version does not fit this one's terrain.
    Versioned({"SaveIndexTypeTerrain", &M::indexTypeTerrain, wholeNumber, "0", kUnbounded,
               &M::SaveIndexTypeTerrain}),
    Versioned({"SaveIndexRunTerrain", &M::indexRunTerrain, wholeNumber, "0", kUnbounded,
               &M::SaveIndexRunTerrain}),
    Versioned({"SavePointRunTerrain", &M::pointRunTerrain, thousandths, "0", kUnbounded,
               &M::SavePointRunTerrain}),
    {"SavePointHeroTerrain", &M::pointHeroTerrain, thousandths, "0", kUnbounded,
     &M::SavePointHeroTerrain},
    Versioned(
        {"SaveCodeRunTerrain", &M::listCodeTerrain, text, "", kUnbounded, &M::SaveCodeRunTerrain}),
    {"SaveGameGuide", &M::gameGuide, text, "YES", kUnbounded, &M::SaveGameGuide},
    {"SaveOldDay", {}, day, "1;1;2000"},
    {"SaveDataMissions", &M::dataMissionsUse, text, "", kUnbounded, &M::SaveDataMissions},
    {"SaveDataChallenge", &M::dataChallengeUse, text, "", kUnbounded, &M::SaveDataChallenge},
    {"SaveDataMissionsOld", &M::dataMissionsOld, text, "", kUnbounded, &M::SaveDataMissionsOld},
    {"SaveDataChallengeOld", &M::dataChallengeOld, text, "", kUnbounded, &M::SaveDataChallengeOld},
    {"NetworkNamePlay", &M::namePlayOnline, name, "Play", kUnbounded, &M::SaveNetworkNamePlay},
    {"NetworkNameRoom", &M::nameRoomOnline, name, "Room", kUnbounded, &M::SaveNetworkNameRoom},
    {"SaveBonusWinFirst", std::array{&M::bonusFirst, &M::bonusWin, &M::totalWin}, numbers, "0;0;0",
     kTotal, &M::SaveBonusWinFirst},
    // Counted by the start-up, before the rest is loaded.
    NotReadAtStart({"SaveTotalUseGame", &M::totalUseGame, plainInteger, "0", kLaunches}),
};

int Bounded(int value, SavedBounds bounds) {
    return std::clamp(value, bounds.least, bounds.most);
}

// Text is parsed first and clamped after, so with kTotal a stored 2000000000 becomes 1000000000.
int ParseBounded(const std::string& text, SavedBounds bounds) {
    return Bounded(Modules::IntParseFast(text), bounds);
}

// Inverse of splitting at ";", which holds as long as no piece contains a semicolon itself. An
// empty list gives empty text, which Read later treats as absent and replaces with the row's
// fallback, so an emptied hero list comes back as "001".
std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += ';';
        text += pieces[i];
    }
    return text;
}

// Removes the space character alone; tabs and other blanks stay.
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Thousandths with an optional leading "-" (every "-" is dropped when it leads).
float ParseThousandths(std::string text) {
    // The sign is noted and stripped before the integer parse, then put back at the end: "-12345"
    // becomes 12345, then 12.345, then -12.345.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    const float value = static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
    return negative ? -value : value;
}

// The saved language when it is offered; an unlisted code counts as the first language.
void ParseLanguage(const std::string& code, int& index) {
    const ModulesLanguages& languages = ModulesLanguages::current();
    // A negative result from IndexOfCode means the code is not listed, and max turns it into 0.
    const int listed = std::max(languages.IndexOfCode(code), 0);
    // A listed language that is not supported leaves the index at its earlier value, which is why
    // the last line still has to lift a negative one to 0.
    if (languages.Supported(listed))
        index = listed;
    index = std::max(index, 0);
}

// Sets the row's field from text by visiting the member variant, one overload per field type.
// Fields are changed in memory and nothing is stored here.
void Parse(const SavedKey& row, const std::string& text) {
    struct Reader {
        const SavedKey& row;
        const std::string& text;
        // Rows without a field, such as SaveOldDay, have nothing to set.
        void operator()(std::monostate) const {}
        void operator()(int* field) const {
            if (row.form == StoredForm::languageCode)
                ParseLanguage(text, *field);
            else
                *field = ParseBounded(text, row.bounds);
        }
        // Thousandths skip the row's bounds, while the score form is read as a bounded whole
        // number.
        void operator()(float* field) const {
            *field = row.form == StoredForm::thousandths
                         ? ParseThousandths(text)
                         : static_cast<float>(ParseBounded(text, row.bounds));
        }
        void operator()(std::string* field) const {
            *field = row.form == StoredForm::name ? WithoutSpaces(text) : text;
            // A name that is empty, or was made of spaces alone, becomes the fallback plus a
            // random number, such as "Play417". It lasts beyond this run only if the row is
            // written afterwards.
            if (row.form == StoredForm::name && field->empty())
                *field = std::string(row.fallback.value_or("")) +
                         std::to_string(tl::Random::range(0, 1000));
        }
        void operator()(std::vector<std::string>* field) const {
            *field = Modules::Split(text, ';');
        }
        // Missing parts count as 0 and extra ones are ignored: "3;7" sets bonusFirst to 3,
        // bonusWin to 7 and totalWin to 0.
        void operator()(const std::array<int*, 3>& fields) const {
            const std::vector<std::string> parts = Modules::Split(text, ';');
            for (size_t i = 0; i < fields.size(); ++i)
                *fields[i] = i < parts.size() ? ParseBounded(parts[i], row.bounds) : 0;
        }
    };
    std::visit(Reader{row, text}, row.member);
}

}  // namespace

// ---- the table -------------------------------------------------------------------------------

std::span<const SavedKey> SavedKeys::All() {
    return kSavedKeys;
}

// Returns a pointer into the static table, valid for the whole run, or null when no row has the
// key.
const SavedKey* SavedKeys::Find(std::string_view key) {
    const auto found = std::find_if(std::begin(kSavedKeys), std::end(kSavedKeys),
                                    [&](const SavedKey& row) { return row.key == key; });
    return found == std::end(kSavedKeys) ? nullptr : found;
}

// Rows in these two forms have no twin, so Write and Read must both treat them as integers of the
// settings store.
bool SavedKeys::Scrambled(const SavedKey& row) {
    return row.form != StoredForm::plainInteger && row.form != StoredForm::dataVersion;
}

// ---- reading and writing one row -------------------------------------------------------------

std::string SavedKeys::Format(const SavedKey& row) {
    struct Writer {
        const SavedKey& row;
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const int* field) const {
            return row.form == StoredForm::languageCode ? ModulesLanguages::current().CodeOf(*field)
                                                        : std::to_string(*field);
        }
        std::string operator()(const float* field) const {
            // Rounding after the multiplication absorbs float error, so 12.345 gives 12345 even if
            // the product falls slightly short. A score of 1234.6 is stored as 1235, so its
            // fraction is lost.
            const float whole = row.form == StoredForm::thousandths ? *field * 1000.0f : *field;
            return std::to_string(tl::roundToInt(whole));
        }
        std::string operator()(const std::string* field) const { return *field; }
        std::string operator()(const std::vector<std::string>* field) const {
            return Joined(*field);
        }
        std::string operator()(const std::array<int*, 3>& fields) const {
            std::vector<std::string> parts;
            for (const int* field : fields)
                parts.push_back(std::to_string(*field));
            return Joined(parts);
        }
    };
    return std::visit(Writer{row}, row.member);
}

void SavedKeys::Write(const SavedKey& row) {
    if (row.form == StoredForm::day)
        return;  // written by the new-day check, which knows the day
    if (!Scrambled(row)) {
        tl::SettingsStore& store = tl::SettingsStore::current();
        // std::get throws if the member is not an int pointer, so a row in one of the unscrambled
        // forms must name an int field.
        store.setInt(std::string(row.key), *std::get<int*>(row.member));
        store.flush();
        return;
    }
    SaveLoadData::SaveData(std::string(row.key), Format(row), true);
}

// Writes the rows one by one, each with its own flush, so an interruption between two rows can
// leave the first new and the second old. A save function named by no row writes nothing, without
// any warning.
void SavedKeys::WriteRowsOf(void (*save)()) {
    for (const SavedKey& row : kSavedKeys) {
        if (row.save == save)
            Write(row);
    }
}

void SavedKeys::Read(const SavedKey& row) {
    // Neither form is loaded here; the field of a dataVersion row keeps its value, and the caller
    // must fetch these rows another way.
    if (row.form == StoredForm::day || row.form == StoredForm::dataVersion)
        return;
    const std::string key(row.key);
    if (row.form == StoredForm::plainInteger) {
        int& field = *std::get<int*>(row.member);
        const int fallback = Modules::IntParseFast(std::string(row.fallback.value_or("0")));
        // The clamp also covers the fallback, so the field ends within the row's bounds either
        // way.
        field = Bounded(tl::SettingsStore::current().getInt(key, fallback), row.bounds);
        return;
    }
    std::string text = SaveLoadData::LoadData(key, true);
    // Empty text stands for a missing value or one whose twin does not match. Names are left empty
    // so that Parse can add the random number; with the fallback filled in here, each new player
    // would be plain "Play". SaveScore has no fallback, so its current total is formatted and
    // parsed back, which rounds and clamps it.
    if (text.empty() && row.form != StoredForm::name)
        text = row.fallback ? std::string(*row.fallback) : Format(row);
    Parse(row, text);
}
