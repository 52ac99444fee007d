// The saved-key table as a whole: every row written, reloaded and read back; the stored forms;
// the bounds a stored number is read within; and the group descriptions the dump is made from.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "core/SavedKeys.h"
#include "core_fixture.h"

namespace {

using SavedKeysTable = CoreFixture;

// A value for the row's field(s) unlike its fallback and its initial value; the `n`th row.
void SetTestValue(const SavedKey& row, int n) {
    // Visitor over the kinds of field a row can point to. std::visit needs an overload for each
    // alternative, so a new kind of member does not compile until it gets a test value here.
    struct Setter {
        const SavedKey& row;
        int n;
        void operator()(std::monostate) const {}
        void operator()(int* field) const {
            if (row.form == StoredForm::languageCode)
                *field = 4;  // "ES"
            else if (row.form != StoredForm::dataVersion)
                *field = std::min(7 + n, row.bounds.most);
        }
        void operator()(float* field) const {
            *field = row.form == StoredForm::score ? 5000001.0f : -0.25f - static_cast<float>(n);
        }
        void operator()(std::string* field) const {
            *field =
                row.form == StoredForm::name ? "N" + std::to_string(n) : "t" + std::string(row.key);
        }
        void operator()(std::vector<std::string>* field) const {
            *field = {"001", std::to_string(100 + n)};
        }
        void operator()(const std::array<int*, 3>& fields) const {
            // The three parts get different values, such as 3, 4 and 5 for n = 3, so parts stored
            // or read in the wrong order show up.
            for (size_t i = 0; i < fields.size(); ++i)
                *fields[i] = static_cast<int>(i) + n;
        }
    };
    std::visit(Setter{row, n}, row.member);
}

// Gives each row a recognisable value, saves it, notes the expected text, then relaunches and
// compares both the store and the reloaded fields with those notes.
TEST_F(SavedKeysTable, EveryRowIsWrittenReloadedAndReadBack) {
    Modules::LoadDataSave();
    std::map<std::string, std::string> written;
    int n = 0;
    for (const SavedKey& row : SavedKeys::All()) {
        SetTestValue(row, n++);
        if (row.form == StoredForm::day || row.form == StoredForm::dataVersion)
            continue;  // written by their loading steps
        // A row with its own save function goes through it, so that path is tested as the game
        // uses it; the others are written directly.
        if (row.save)
            row.save();
        else
            SavedKeys::Write(row);
        // The text is noted before the relaunch, while the field still holds the test value.
        written[std::string(row.key)] = SavedKeys::Format(row);
    }

    Relaunch();
    SavedKeys::Read(*SavedKeys::Find("SaveTotalUseGame"));  // read by the launch counter
    for (const SavedKey& row : SavedKeys::All()) {
        const std::string key(row.key);
        SCOPED_TRACE(key);
        EXPECT_TRUE(store().hasKey(key));
        // Compared in both directions: a scrambled row must have its twin, and a plain row must
        // not have one.
        EXPECT_EQ(store().hasKey(key + SaveLoadData::kTwinSuffix), SavedKeys::Scrambled(row));
        // The day and version rows were left out of the notes. They are still checked for presence
        // and twin, and indexing the map for them would insert an empty expectation.
        if (!written.contains(key))
            continue;
        EXPECT_EQ(store().getText(key), written[key]);
        // Other rows are not loaded at start, so only their stored text can be compared, not their
        // field.
        if (row.readAtStart || row.form == StoredForm::plainInteger) {
            EXPECT_EQ(SavedKeys::Format(row), written[key]);
        }
    }
    EXPECT_EQ(Modules::skyEffect, 0);  // written with the settings, never read
    EXPECT_EQ(Modules::totalScore, 5000001.0f);
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "11;6;2024");
    EXPECT_EQ(store().getInt("SaveVersionCode"), Modules::versionCode);
}

// Two rows with one key would overwrite each other in the store, and two rows on one field would
// load over each other. Addresses are collected as plain pointers so that fields of different
// types share one set.
TEST_F(SavedKeysTable, EachKeyAndEachFieldIsOneRow) {
    std::set<std::string_view> keys;
    std::set<const void*> fields;
    for (const SavedKey& row : SavedKeys::All()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        std::visit(
            [&](const auto& member) {
                using Member = std::decay_t<decltype(member)>;
                // The branches must be chosen at compile time, since a single pointer cannot be
                // looped over. A joined row counts each of its three fields, and a row without a
                // field adds nothing.
                if constexpr (std::is_pointer_v<Member>) {
                    EXPECT_TRUE(fields.insert(member).second) << row.key;
                } else if constexpr (!std::is_same_v<Member, std::monostate>) {
                    for (const int* field : member)
                        EXPECT_TRUE(fields.insert(field).second) << row.key;
                }
            },
            row.member);
        // Find has to return the table's own row, not a copy, because the addresses are compared.
        EXPECT_EQ(SavedKeys::Find(row.key), &row);
    }
    EXPECT_EQ(SavedKeys::Find("SaveNothing"), nullptr);
}

// Sets a field, saves its row and reads the raw text. Decimals are kept as whole thousandths, so
// -0.25 becomes "-250" and 0.0004 rounds to "0"; a language index outside the list is stored as
// "EN".
TEST_F(SavedKeysTable, StoredForms) {
    Modules::LoadDataSave();
    const struct {
        void (*set)();
        const char* key;
        const char* stored;
    } cases[] = {
        {[] { Modules::totalScore = 5000.5f; }, "SaveScore", "5000"},  // halves to even
        {[] { Modules::totalScore = 5000001; }, "SaveScore", "5000001"},
        {[] { Modules::pointRunTerrain = -0.25f; }, "SavePointRunTerrain", "-250"},
        {[] { Modules::pointHeroTerrain = 0.0004f; }, "SavePointHeroTerrain", "0"},
        {[] {
             Modules::listHeroUnlock = {"001", "003"};
         },
         "SaveHeroUnlock", "001;003"},
        {[] { Modules::listSkisUnlock = {"001"}; }, "SaveSkisUnlock", "001"},
        {[] { Modules::indexLanguage = 4; }, "SaveSetLanguage", "ES"},
        {[] { Modules::indexLanguage = 99; }, "SaveSetLanguage", "EN"},
        {[] { Modules::bonusFirst = 1, Modules::bonusWin = 0, Modules::totalWin = 12; },
         "SaveBonusWinFirst", "1;0;12"},
        {[] { Modules::namePlayOnline = " A B "; }, "NetworkNamePlay", " A B "},
    };
    for (const auto& c : cases) {
        c.set();
        const SavedKey& row = *SavedKeys::Find(c.key);
        row.save();
        EXPECT_EQ(store().getString(c.key), c.stored) << c.key;
    }
    // The cases share one store, so the relaunch sees the last value saved under each key. The
    // name was stored with its blanks and loses them only when read.
    Relaunch();
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -0.25f);
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 0.0f);
    EXPECT_EQ(Modules::namePlayOnline, "AB");
    EXPECT_EQ(Modules::totalWin, 12);
}

// Stored numbers read within their bounds: a hand-edited or corrupt value cannot make later
// arithmetic overflow, and a missing part of a joined value counts as 0.
TEST_F(SavedKeysTable, StoredNumbersAreReadWithinTheirBounds) {
    const struct {
        const char* key;
        const char* stored;
        int* field;
        int read;
    } cases[] = {
        {"SaveCoin", "-5", &Modules::totalCoin, 0},
        {"SaveCoin", "99999999999999", &Modules::totalCoin, 1'000'000'000},
        {"SaveKey", "-1", &Modules::totalKey, 0},
        {"SaveSkis", "-3", &Modules::totalSkis, 0},
        {"SaveHeadStart", "-2", &Modules::totalHeadStart, 0},
        {"SaveScoreBooster", "-9", &Modules::totalScoreBooster, 0},
        {"SaveLevelRocket", "12", &Modules::levelUpgradeRocket, 10},
        {"SaveLevelSkis", "-1", &Modules::levelUpgradeSkis, 0},
        {"SaveLevelMagnet", "4", &Modules::levelUpgradeMagnet, 4},
        {"SaveBonusWinFirst", "1;-4", &Modules::bonusWin, 0},
        {"SaveBonusWinFirst", "1;-4", &Modules::totalWin, 0},
    };
    for (const auto& c : cases) {
        // A twin made under a different key would make the value read as absent, and the bounds
        // would not be exercised. The key is therefore set before each save.
        SaveLoadData::khoaBiMat = "a1b2c";
        SaveLoadData::SaveData(c.key, c.stored, true);
        Relaunch();
        EXPECT_EQ(*c.field, c.read) << c.key << " " << c.stored;
    }
    SaveLoadData::SaveData("SaveScore", "-70", true);
    Relaunch();
    EXPECT_EQ(Modules::totalScore, 0.0f);

    // This count is stored as a plain integer without a twin, and is read by hand because the
    // launch counter normally does it. The largest int comes back as 1000, which leaves room to
    // add to it.
    store().setInt("SaveTotalUseGame", INT_MAX);
    SavedKeys::Read(*SavedKeys::Find("SaveTotalUseGame"));
    EXPECT_EQ(Modules::totalUseGame, 1000);
}

// Each group's description names every member once: each byte of the group is a described
// field or the padding before one (so a field left out of the description shows).
struct Coverage {
    struct Span {
        size_t offset, size, alignment;
        std::string name;
    };
    // Held without its type so that one struct serves all groups; field casts it back, so describe
    // must be called for the same group type that the pointer was taken from.
    const void* group;
    std::vector<Span> spans;
    template <class Group, class V>
    Coverage& field(std::string_view name, V Group::*member) {
        const Group& g = *static_cast<const Group*>(group);
        // Only a member pointer is at hand, so the offset is measured as the distance between
        // addresses in a live object.
        const auto at =
            reinterpret_cast<const char*>(&(g.*member)) - reinterpret_cast<const char*>(&g);
        spans.push_back({static_cast<size_t>(at), sizeof(V), alignof(V), std::string(name)});
        return *this;
    }
};

TEST(ModulesGroups, EachDescriptionCoversItsWholeGroup) {
    // Kept outside the loop, so a name may not repeat across groups either.
    std::set<std::string> names;
    Modules::ForEachGroup([&](const auto& group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        Coverage coverage{&group, {}};
        Group::describe(coverage);
        // The walk below needs memory order, which the description need not follow.
        std::sort(coverage.spans.begin(), coverage.spans.end(),
                  [](const auto& a, const auto& b) { return a.offset < b.offset; });
        size_t end = 0;
        for (const Coverage::Span& span : coverage.spans) {
            EXPECT_TRUE(names.insert(span.name).second) << span.name << " is described twice";
            EXPECT_GE(span.offset, end) << span.name << " overlaps the field before it";
            // A gap smaller than the next field's alignment counts as padding. With int fields,
            // one left out after offset 4 puts the next at 8, and 8 - 4 = 4 is not below 4. The
            // min keeps the unsigned subtraction from wrapping when fields overlap.
            EXPECT_LT(span.offset - std::min(span.offset, end), span.alignment)
                << "a field before " << span.name << " is not described";
            end = std::max(end, span.offset + span.size);
        }
        EXPECT_LT(sizeof(Group) - end, alignof(Group)) << "the last field is not described";
    });
    // With no groups visited the loop would check nothing, so two known names must have turned up.
    EXPECT_TRUE(names.contains("totalCoin"));
    EXPECT_TRUE(names.contains("numChangePith"));
}

}  // namespace
