/*
 * Checks the scrambling functions on their own, then the save, load and delete calls over the
 * fixture's settings store. SaveData writes the value as given and, when asked, a scrambled twin
 * under the same key plus "mh"; LoadData with checking on returns the value only while that twin
 * still matches. The scrambling key is shared static state, khoaBiMat, so a value has to be loaded
 * under the key it was saved with.
 */
#include <gtest/gtest.h>

#include "core/SaveLoadData.h"
#include "core_fixture.h"

namespace {

using SaveLoadDataTest = CoreFixture;

// The key is repeated or cut to the length of the text, then each key symbol gives its place in
// the alphabet as a shift. Symbols outside the alphabet are dropped and later ones move up: "abcd"
// with "a_" stretches to a_a_, which yields 10, 10 and two zeros.
TEST(SaveLoadDataScrambling, KeyPositionsStretchAndSkip) {
    struct Case {
        const char* text;
        const char* key;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"abcd", "12", {1, 2, 1, 2}},      // repeated
        {"abcde", "12", {1, 2, 1, 2, 1}},  // repeated and a piece
        {"ab", "123", {1, 2}},             // cut
        {"abc", "1 2", {1, 2, 0}},         // a symbol without position shifts and leaves 0
        {"abcd", "a_", {10, 10, 0, 0}},
        {"", "12", {}},
        {"abc", "", {0, 0, 0}},  // no key: no shift, no crash
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa(c.text, c.key), c.positions)
            << c.text << "/" << c.key;
    }
}

TEST(SaveLoadDataScrambling, AlphabetValuesGetThePlainShiftTwin) {
    // Shifts wrap at this size: "/" sits at 66, and 66 + 1 = 67 comes back to 0.
    ASSERT_EQ(SaveLoadData::banKyTu.size(), 67u);
    // "1" shifts by one; "/" (the last symbol) wraps to "0".
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("ab", "1"), "bc");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("/", "1"), "0");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("z", "1"), "A");
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere("0", "1"), "/");
    for (const char* value : {"", "5", "001;002;003", "-1234", "Room42", "a.b,c/d;e-f",
                              "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        for (const char* key : {"tramp7", "a1b2c", "1"}) {
            const std::string twin = SaveLoadData::MaHoaVigenere(value, key);
            EXPECT_EQ(twin.size(), std::string(value).size());
            EXPECT_EQ(SaveLoadData::GiaiMaVigenere(twin, key), value) << value << "/" << key;
        }
    }
}

TEST(SaveLoadDataScrambling, OtherSymbolsPassThroughAndRoundTrip) {
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b", "11"), "b c");
    // The colon uses up the shift of 2, so b takes the next one, 1, and becomes c rather than d.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("a:b", "12"), "b:c");  // index still advances
    for (const char* value : {" A B ", "name_1", "Tiếng Việt", "x:y", "中文"}) {
        const std::string twin = SaveLoadData::MaHoaVigenere(value, "a1b2c");
        EXPECT_EQ(SaveLoadData::GiaiMaVigenere(twin, "a1b2c"), value);
    }
}

TEST_F(SaveLoadDataTest, SavedValuesReadBackWithTheirTwin) {
    for (const char* value : {"42", "001;002", "Play 7_é", "-250"}) {
        SaveLoadData::SaveData("Key", value, true);
        EXPECT_EQ(SaveLoadData::LoadData("Key", true), value);
        EXPECT_TRUE(store().hasKey("Keymh"));
    }
    SaveLoadData::SaveData("Empty", "", true);
    // An empty value and a key never saved give the same result, so callers cannot tell them apart
    // by LoadData.
    EXPECT_EQ(SaveLoadData::LoadData("Empty", true), "");
    EXPECT_EQ(SaveLoadData::LoadData("Never", true), "");
}

TEST_F(SaveLoadDataTest, TamperedValuesReadAsAbsent) {
    SaveLoadData::SaveData("SaveCoin", "500", true);
    store().setString("SaveCoin", "99999");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    // Without checking, the stored text is returned whatever its twin says.
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), "99999");

    SaveLoadData::SaveData("SaveKey", "7", true);
    store().deleteKey("SaveKeymh");
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");

    SaveLoadData::SaveData("SaveSkis", "5", true);
    // The twin was made with the previous key, so the untouched value no longer matches it.
    SaveLoadData::khoaBiMat = "ffff0";  // another machine
    EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), "");
}

TEST_F(SaveLoadDataTest, PlainValuesNeedNoTwin) {
    SaveLoadData::SaveData("Plain", "abc", false);
    EXPECT_FALSE(store().hasKey("Plainmh"));
    EXPECT_EQ(SaveLoadData::LoadData("Plain", false), "abc");
    // Asking for a check on a value saved without a twin reads as absent, so both calls must pass
    // the same flag.
    EXPECT_EQ(SaveLoadData::LoadData("Plain", true), "");
}

TEST_F(SaveLoadDataTest, DeletesOneValueWithItsTwinOrEverything) {
    SaveLoadData::SaveData("A", "1", true);
    SaveLoadData::SaveData("B", "2", true);
    SaveLoadData::DeleteVar("A");
    EXPECT_FALSE(store().hasKey("A"));
    EXPECT_FALSE(store().hasKey("Amh"));
    EXPECT_EQ(SaveLoadData::LoadData("B", true), "2");
    SaveLoadData::DeleteAllVar("");
    EXPECT_TRUE(store().keys().empty());
}

TEST_F(SaveLoadDataTest, DeviceKeyNeedsFiveAlphabetSymbols) {
    struct Case {
        const char* id;
        const char* key;
    };
    const Case cases[] = {
        {"a1b2c3d4", "a1b2c"}, {"abcde", "abcde"},
        {"abcd", "tramp7"},                            // too short: the built-in key stays
        {"", "tramp7"},        {"ab cdef", "tramp7"},  // a blank among the first five
    };
    for (const Case& c : cases) {
        // A refused id leaves the current key alone, so without this reset "abcd" would still show
        // "abcde" from the case before.
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
        SaveLoadData::SetDeviceKey(c.id);
        EXPECT_EQ(SaveLoadData::khoaBiMat, c.key) << c.id;
    }
}

TEST(SaveLoadDataKey, BuiltInKeyCanBeReplacedBySetting) {
    EXPECT_EQ(SaveLoadData::kBuiltInKey, "tramp7");
    setenv("TRAMLOOP_SCRAMBLE_KEY", "zz9abc", 1);
    EXPECT_EQ(SaveLoadData::BuiltInKey(), "zz9abc");
    setenv("TRAMLOOP_SCRAMBLE_KEY", "   ", 1);  // nothing usable
    EXPECT_EQ(SaveLoadData::BuiltInKey(), "tramp7");
    // The variable is looked up at each call, so removing it takes effect at once.
    unsetenv("TRAMLOOP_SCRAMBLE_KEY");
    EXPECT_EQ(SaveLoadData::BuiltInKey(), "tramp7");
}

}  // namespace
