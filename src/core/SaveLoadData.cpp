/*
 * Stores text values in pairs, the plain text and a copy shifted by a repeating key, and checks
 * one against the other on loading. Saving and loading both go through the shared khoaBiMat, so a
 * pair reads back when the key is the same as at saving. The key starts as the result of
 * BuiltInKey and may be replaced by SetDeviceKey, which therefore has to run before values bound
 * to the device are loaded or saved. Each change to the store ends with a flush.
 */
#include "core/SaveLoadData.h"

#include <cstdlib>

#include "platform/base/log.h"
#include "platform/storage/settings_store.h"

namespace {

// Also the modulus of the shift, so changing the alphabet's size or order makes twins already
// stored stop matching.
constexpr int kAlphabetSize = 67;
// The alphabet's symbols in their fixed order (constant, so usable during static start-up).
constexpr std::string_view kSymbols =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";
static_assert(kSymbols.size() == kAlphabetSize);
constexpr int kDeviceKeyLength = 5;

// Alphabet position of every byte, -1 for the bytes outside it.
std::array<int, 256> makePositions() {
    // Indexed by unsigned byte value, hence 256 entries; the downward loop would let the first of
    // two equal symbols win.
    std::array<int, 256> positions;
    positions.fill(-1);
    for (int i = kAlphabetSize - 1; i >= 0; --i) {
        positions[static_cast<unsigned char>(kSymbols[static_cast<size_t>(i)])] = i;
    }
    return positions;
}

int alphabetSymbols(std::string_view text) {
    int count = 0;
    for (char c : text)
        count += SaveLoadData::PositionOf(c) >= 0 ? 1 : 0;
    return count;
}

std::array<std::string, 67> makeAlphabet() {
    std::array<std::string, 67> alphabet;
    for (size_t i = 0; i < alphabet.size(); ++i)
        alphabet[i] = std::string(1, kSymbols[i]);
    return alphabet;
}

}  // namespace

// Neither initializer here depends on another file's statics: the symbols are constexpr and
// PositionOf builds its table on first use.
const std::array<std::string, 67> SaveLoadData::banKyTu = makeAlphabet();
std::string SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();

// ---- the scrambling key and alphabet ---------------------------------------------------------

std::string SaveLoadData::BuiltInKey() {
    const char* setting = std::getenv("TRAMLOOP_SCRAMBLE_KEY");
    if (!setting || !*setting)
        return std::string(kBuiltInKey);
    // One usable symbol is enough to accept the setting, because ViTriPhanTuKhoa skips the others.
    if (alphabetSymbols(setting) == 0) {
        tl::Log::warning("TRAMLOOP_SCRAMBLE_KEY holds no usable symbol; the built-in key stays");
        return std::string(kBuiltInKey);
    }
    return setting;
}

int SaveLoadData::PositionOf(char c) {
    static const std::array<int, 256> positions = makePositions();
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    return positions[static_cast<unsigned char>(c)];
}

// Values saved under the earlier key generally read as absent after the switch, since their twins
// no longer unscramble to the plain text.
void SaveLoadData::SetDeviceKey(std::string_view deviceId) {
    const std::string_view prefix = deviceId.substr(0, kDeviceKeyLength);
    if (prefix.size() < kDeviceKeyLength || alphabetSymbols(prefix) < kDeviceKeyLength) {
        tl::Log::warning("the device id " + tl::Log::quote(deviceId) +
                         " does not start with five usable symbols; saved values keep the "
                         "built-in key");
        return;
    }
    khoaBiMat = std::string(prefix);
}

// ---- saved values ----------------------------------------------------------------------------

void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    tl::SettingsStore& store = tl::SettingsStore::current();
    // The value and its twin land together, so a crash never leaves a mismatched pair.
    store.writeGroup([&] {
        store.setString(varName, data);
        if (MaHoa)
            store.setString(varName + kTwinSuffix, MaHoaVigenere(data, khoaBiMat));
    });
    store.flush();
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    const tl::SettingsStore& store = tl::SettingsStore::current();
    std::string plain = store.getString(varName);
    if (!MaHoa)
        return plain;
    const std::string twin = store.getString(varName + kTwinSuffix);
    if (plain.empty() || twin.empty())
        return "";
    // Any mismatch gives the same empty result as a missing value, so callers cannot tell the two
    // apart.
    return GiaiMaVigenere(twin, khoaBiMat) == plain ? plain : "";
}

void SaveLoadData::DeleteVar(const std::string& varName) {
    tl::SettingsStore& store = tl::SettingsStore::current();
    store.writeGroup([&] {
        store.deleteKey(varName);
        store.deleteKey(varName + kTwinSuffix);
    });
    store.flush();
}

// The name is ignored and the whole store is cleared, including the plain integers SavedKeys
// writes without a twin.
void SaveLoadData::DeleteAllVar(const std::string& /*varName*/) {
    tl::SettingsStore& store = tl::SettingsStore::current();
    store.deleteAll();
    store.flush();
}

// ---- scrambling ------------------------------------------------------------------------------

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
    std::vector<int> positions(chuoi.size(), 0);
    if (khoa.empty())
        return positions;  // no key: no shift
    // The key repeated (or cut) to the text's length; symbols without a position are skipped,
    // which moves the later positions forward and leaves zeros at the end.
    size_t write = 0;
    // With the key "a_b" and seven characters of text, "_" has no position, so the shifts come out
    // as 10, 11, 10, 11, 10, 0, 0.
    for (size_t i = 0; i < chuoi.size(); ++i) {
        const int position = PositionOf(khoa[i % khoa.size()]);
        if (position >= 0)
            positions[write++] = position;
    }
    return positions;
}

// With the key "ab" the shifts for "100" are 10, 11, 10, which gives "bba". The modulus wraps the
// end of the alphabet: "/" at 66 shifted by 10 becomes 76, then 9, the symbol "9".
std::string SaveLoadData::MaHoaVigenere(const std::string& banro, const std::string& khoa) {
    const std::vector<int> shifts = ViTriPhanTuKhoa(banro, khoa);
    std::string out;
    out.reserve(banro.size());
    for (size_t i = 0; i < banro.size(); ++i) {
        const int position = PositionOf(banro[i]);
        out += position < 0
                   ? std::string(1, banro[i])
                   : std::string(
                         1, kSymbols[static_cast<size_t>((shifts[i] + position) % kAlphabetSize)]);
    }
    return out;
}

std::string SaveLoadData::GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
    // The shifts equal those used for scrambling because they depend on the key and the length,
    // and scrambling keeps the length.
    const std::vector<int> shifts = ViTriPhanTuKhoa(banma, khoa);
    std::string out;
    out.reserve(banma.size());
    for (size_t i = 0; i < banma.size(); ++i) {
        const int position = PositionOf(banma[i]);
        if (position < 0) {
            out += banma[i];
            continue;
        }
        // The difference is at least -66, so adding the size once is enough: "9" shifted back by
        // 10 gives -1, then 66, which is "/".
        int shifted = position - shifts[i];
        if (shifted < 0)
            shifted += kAlphabetSize;
        out += kSymbols[static_cast<size_t>(shifted)];
    }
    return out;
}
