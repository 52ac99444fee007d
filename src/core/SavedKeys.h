#pragma once
// The table of the saved progress: every key the state block keeps in the store, the field it
// holds, how the value is written, what loading gives when the key is absent or fails its twin
// check, and the save operation that writes it. Loading (Modules::LoadDataSave), the save family
// and the state dump are made from this table, so a new saved value is one row.
//
// Rows stand in loading order: a step that depends on an earlier value (the language after its
// check flag, the data version before the track position it may wipe, the new day after the
// invite coins it refills) comes after it. Every key but the plain integers is written through
// the scrambled store (SaveLoadData) with its twin.

#include <array>
#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// How a row's value is written in the store.
enum class StoredForm {
    wholeNumber,   // an int as decimal text, read within the row's bounds
    score,         // a float saved as a whole number (halves to even), read back as a float
    text,          // a text as it stands
    name,          // a text read without its spaces; empty gives the default and 0..999
    codeList,      // texts joined with ";"
    thousandths,   // a float × 1000 rounded, "-" first when negative
    numbers,       // several ints joined with ";"; a missing part reads 0
    languageCode,  // the language index as the language's two-letter code
    plainInteger,  // an integer of the store itself, without a twin
    dataVersion,   // a plain integer compared with versionCode; a change wipes the rows marked
    day,           // "d;m;yyyy" of the last new-day check (no field)
};

// The field (or fields) of the state block a row holds.
using SavedMember = std::variant<std::monostate, int*, float*, std::string*,
                                 std::vector<std::string>*, std::array<int*, 3>>;

// The range a whole number is read within, so a hand-edited or corrupt value cannot make later
// arithmetic overflow.
struct SavedBounds {
    int least = INT_MIN;
    int most = INT_MAX;
};

struct SavedKey {
    std::string_view key;
    SavedMember member;
    StoredForm form;
    // The text loading takes when the key is absent or fails its twin check; none: the field
    // keeps the value it had, as its own stored form.
    std::optional<std::string_view> fallback;
    SavedBounds bounds{};
    // The save operation that writes this row (one operation may write several rows); none for
    // the keys written by their own steps (data version, new day, launch counter).
    void (*save)() = nullptr;
    // False for keys that loading leaves alone (written only, or read by their own owner).
    bool readAtStart = true;
    // Deleted when the stored data version differs from versionCode.
    bool wipedByNewVersion = false;
};

class SavedKeys {
  public:
    // ---- the table ----------------------------------------------------------------------------
    static std::span<const SavedKey> All();
    // The row of `key`, or none.
    static const SavedKey* Find(std::string_view key);
    // Whether the row's value has a scrambled twin in the store.
    static bool Scrambled(const SavedKey& row);

    // ---- reading and writing one row ----------------------------------------------------------
    // Writes the row's field(s) under its key in its form (and flushes).
    static void Write(const SavedKey& row);
    // Writes every row whose save operation is `save`.
    static void WriteRowsOf(void (*save)());
    // Reads the row into its field(s): the stored value, or the fallback when it is absent or
    // fails its twin check. The language, data version and day rows have steps of their own in
    // loading and are not read here.
    static void Read(const SavedKey& row);
    // The stored text of the row's field(s), as Write would write it.
    static std::string Format(const SavedKey& row);
};
