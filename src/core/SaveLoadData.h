#pragma once
// The saved-data store of the game: named text values kept in the settings store, each beside
// a scrambled twin (a Vigenere-style shift over a 67-symbol alphabet) under the name + "mh".
// A value whose twin does not unscramble to it reads as absent, so a value edited by hand or
// copied from another machine falls back to the caller's default.
//
// Symbols outside the alphabet (spaces, "_", any byte of a non-Latin letter) pass through the
// scrambling unchanged, so such values keep their twin and round-trip; values made only of
// alphabet symbols get the same twin as a plain shift would give.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class SaveLoadData {
  public:
    // ---- the scrambling key and alphabet --------------------------------------------------
    // The key in force until saved progress is loaded. The setting TRAMLOOP_SCRAMBLE_KEY (in
    // the environment) replaces it.
    static constexpr std::string_view kBuiltInKey = "tramp7";
    static std::string BuiltInKey();
    static std::string khoaBiMat;
    static const std::array<std::string, 67> banKyTu;
    // Binds the key to the machine: the first five characters of `deviceId`, when those are
    // five alphabet symbols; otherwise the key stays as it is.
    static void SetDeviceKey(std::string_view deviceId);
    // Index of `c` in the alphabet, -1 when it has none.
    static int PositionOf(char c);

    // ---- saved values ---------------------------------------------------------------------
    static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    // "" when absent or when the twin does not match.
    static std::string LoadData(const std::string& varName, bool MaHoa);
    static void DeleteVar(const std::string& varName);
    static void DeleteAllVar(const std::string& varName);

    // ---- scrambling -----------------------------------------------------------------------
    static std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);
    static std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
    static std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);

    static constexpr const char* kTwinSuffix = "mh";
};
