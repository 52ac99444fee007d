/*
 * Turns an item code into the matching counter, limit and save function in Modules through two
 * constant tables, one for single-use items and one for upgrades. Each public function scans its
 * table for the code and treats a missing row as nothing to return or do. Counts and levels come
 * back as pointers to the live Modules values, so a caller changes them in place and then calls
 * the matching save function, because writing through the pointer stores nothing by itself.
 */
#include "progression/ShopItems.h"

#include <algorithm>
#include <cmath>

#include "core/Modules.h"

namespace ShopItems {
namespace {

// The row holds functions instead of values, so a count or limit is read from Modules at the
// moment of the call, not when the table is built.
struct SingleUse {
    int code;
    int& (*count)();
    int (*limit)();  // nullptr: no limit
    void (*save)();  // nullptr: only the coins it costs are saved
};

// Code 3 has no row on purpose: for the mystery box Count gives null, Limit gives nothing and
// SaveCount does nothing.
const SingleUse kSingleUse[] = {
    {0, []() -> int& { return Modules::totalCoin; }, nullptr, nullptr},
    {1, []() -> int& { return Modules::totalKey; }, nullptr, nullptr},
    {2, []() -> int& { return Modules::totalSkis; }, [] { return Modules::maxHoverboard; },
     &Modules::SaveSkis},
    {4, []() -> int& { return Modules::totalHeadStart; }, [] { return Modules::maxHeadstart; },
     &Modules::SaveHeadStart},
    {5, []() -> int& { return Modules::totalScoreBooster; },
     [] { return Modules::maxScorebooster; }, &Modules::SaveScoreBooster},
};

struct Upgrade {
    int code;
    int& (*level)();
    void (*save)();
};

// These codes are a separate numbering: 2 is the magnet level here but the hoverboard count in the
// table above. The level and the save of a row must belong together, or a purchase would save the
// wrong value.
const Upgrade kUpgrades[] = {
    {0, []() -> int& { return Modules::levelUpgradeRocket; }, &Modules::SaveLevelRocket},
    {1, []() -> int& { return Modules::levelUpgradePower; }, &Modules::SaveLevelPower},
    {2, []() -> int& { return Modules::levelUpgradeMagnet; }, &Modules::SaveLevelMagnet},
    {3, []() -> int& { return Modules::levelUpgradeXPoint; }, &Modules::SaveLevelXPoint},
    {4, []() -> int& { return Modules::levelUpgradeCable; }, &Modules::SaveLevelCable},
    {5, []() -> int& { return Modules::levelUpgradeSkis; }, &Modules::SaveLevelSkis},
};

// Returns the first row with the code, so codes must be unique within a table. The pointer leads
// into a static table and stays valid.
template <class Row, size_t N>
const Row* Find(const Row (&rows)[N], int code) {
    const auto found = std::find_if(std::begin(rows), std::end(rows),
                                    [code](const Row& row) { return row.code == code; });
    return found == std::end(rows) ? nullptr : found;
}

}  // namespace

int* Count(int codeItem) {
    const SingleUse* item = Find(kSingleUse, codeItem);
    return item ? &item->count() : nullptr;
}

// An empty result covers both an unknown code and a known item without a limit. A limit of 0 is
// different: it is returned as a value.
std::optional<int> Limit(int codeItem) {
    const SingleUse* item = Find(kSingleUse, codeItem);
    if (!item || !item->limit)
        return std::nullopt;
    return item->limit();
}

void SaveCount(int codeItem) {
    if (const SingleUse* item = Find(kSingleUse, codeItem); item && item->save)
        item->save();
}

int* UpgradeLevel(int codeItem) {
    const Upgrade* upgrade = Find(kUpgrades, codeItem);
    return upgrade ? &upgrade->level() : nullptr;
}

void SaveUpgradeLevel(int codeItem) {
    if (const Upgrade* upgrade = Find(kUpgrades, codeItem))
        upgrade->save();
}

// A negative level is priced like level 0. Level 3 gives 250 x 2^4 = 4000; level 10 would give
// 512000 and is held at 256000 when that is maxCost.
int UpgradePrice(int level, float maxCost) {
    // In doubles: a high level would overflow an int long before the cap applies.
    const double price = std::ldexp(250.0, std::max(level, 0) + 1);
    const double cap = std::isnan(maxCost) ? 0.0 : std::max(0.0, static_cast<double>(maxCost));
    // The third bound keeps the cast within int when maxCost itself is larger than an int can
    // hold.
    return static_cast<int>(std::min({price, cap, 2147483647.0}));
}

}  // namespace ShopItems
