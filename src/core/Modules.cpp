/*
 * Resets the game state block, builds its server addresses, and supplies small computations and
 * date-time storage. The fields are static, so a change made by one operation is seen by later
 * ones: the addresses sit in a group that the reset also replaces, so they must be set again after
 * it. Date-times go through the settings store as six integers under one key prefix, and writer
 * and reader share the same suffix table.
 */
#include "core/Modules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/base/rounding.h"
#include "platform/storage/settings_store.h"

namespace {

// Key suffixes, in the same order as the fields in dateTimeField; changing one loses touch with
// values already stored.
constexpr const char* kDateTimeParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

// The pointer refers into `when`, so it is good only while that object lives; `part` must be below
// 6.
int* dateTimeField(tl::LocalDateTime& when, size_t part) {
    int* fields[] = {&when.year, &when.month, &when.day, &when.hour, &when.minute, &when.second};
    return fields[part];
}

}  // namespace

// ---- loading and resetting -------------------------------------------------------------------

void Modules::RestoreInitialValues() {
    // Assigns into each group in place, so the reference members bound to its fields stay valid.
    // physicsStepLength belongs to no group and keeps its value.
    ForEachGroup([](auto& group) { group = std::remove_reference_t<decltype(group)>{}; });
}

void Modules::SetServerAddress(const std::string& baseAddress) {
    linkPost = baseAddress + "PostScoreTL.php";
    linkGet = baseAddress + "GetScoreTL.php";
    linkGetCountry = baseAddress + "GetScoreCountryTL.php";
    linkGetDataMultiplayer = baseAddress + "GetDataMultiplayerTL.php";
    linkGetMissions = baseAddress + "GetMissions.php";
    linkGetChallenge = baseAddress + "GetChallenge.php";
}

// ---- shared computations ---------------------------------------------------------------------

Pair Modules::GetTimeItemUse(TypeItems codeItem) {
    Pair range = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (codeItem) {
        case TypeItems::sneaker:
            range = timeUsePower, level = levelUpgradePower;
            break;
        case TypeItems::magnet:
            range = timeUseMagnet, level = levelUpgradeMagnet;
            break;
        case TypeItems::jetpack:
            range = timeUseRocket, level = levelUpgradeRocket;
            break;
        case TypeItems::xpoint:
            range = timeUseXPoint, level = levelUpgradeXPoint;
            break;
        case TypeItems::hoverbike:
            range = timeUseCable, level = levelUpgradeCable;
            break;
        default:
            break;  // the hoverboard's range serves every other kind
    }
    // Both ends move by the same amount, so the width of the range stays the same at each level.
    const float added = timeAddPerLevel * static_cast<float>(level);
    return {range.x + added, range.y + added};
}

int Modules::IntParseFast(const std::string& value) {
    // Saturating instead of wrapping, so a long or corrupt stored number cannot overflow.
    std::int64_t result = 0;
    for (char c : value) {
        // A minus sign counts as a digit worth -3, so "-5" gives -3 * 10 + 5 = -25. Empty text
        // gives 0.
        result = result * 10 + (static_cast<std::int64_t>(static_cast<unsigned char>(c)) - 48);
        result = std::clamp<std::int64_t>(result, INT_MIN, INT_MAX);
    }
    return static_cast<int>(result);
}

int Modules::SecondsToTimePerFrame(int seconds) {
    const double steps = static_cast<double>(seconds) / static_cast<double>(physicsStepLength);
    // The step is a float (0.02f is slightly off 0.02), so a quotient within a hair of a whole
    // number is that number: 3 s at 0.02 s is 150 steps, not 151.
    const double nearest = std::round(steps);
    // The tolerance grows with the count because the step's float error is relative: at 150 steps
    // it is 0.0015.
    const bool whole = std::fabs(steps - nearest) <= 1e-5 * std::fmax(1.0, std::fabs(nearest));
    return tl::saturatingCast<int>(whole ? nearest : std::ceil(steps));
}

std::vector<std::string> Modules::Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is added even when empty: "a,b," gives three pieces, and
    // empty text gives one.
    pieces.push_back(text.substr(start));
    return pieces;
}

// ---- stored date-times -----------------------------------------------------------------------

void Modules::SaveNewDateTime(const std::string& firstSave) {
    // Read once, so all six parts belong to the same moment.
    tl::LocalDateTime now = tl::Device::now();
    tl::SettingsStore& store = tl::SettingsStore::current();
    store.writeGroup([&] {
        for (size_t part = 0; part < std::size(kDateTimeParts); ++part) {
            store.setInt(firstSave + kDateTimeParts[part], *dateTimeField(now, part));
        }
    });
    store.flush();
}

tl::LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    // Starts from the current time, so each field already holds its own fallback when its key is
    // looked up.
    tl::LocalDateTime when = tl::Device::now();
    const tl::SettingsStore& store = tl::SettingsStore::current();
    for (size_t part = 0; part < std::size(kDateTimeParts); ++part) {
        int* field = dateTimeField(when, part);
        *field = store.getInt(firstSave + kDateTimeParts[part], *field);
    }
    // Moments are stored to the second.
    if (store.hasKey(firstSave + "Second"))
        when.millisecond = 0;
    return when;
}
