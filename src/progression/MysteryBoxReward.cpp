/*
 * Turns a draw into a reward and books it. KindOf finds the kind from a table of first draws, and
 * Grant uses that kind as the row number in a table of stocks, so both tables must stay in the
 * order of Kind.
 */
#include "progression/MysteryBoxReward.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Modules.h"
#include "platform/base/rounding.h"

namespace MysteryBoxReward {
namespace {

// The first r of each kind, in kind order.
constexpr int kFirstDraw[kKindCount] = {0, 40, 60, 75, 90};

struct Stock {
    // Returns a reference, so Grant both reads and writes the total through it.
    int& (*total)();
    int (*limit)();  // nullptr: no limit
    void (*save)();
};

const Stock kStocks[kKindCount] = {
    {[]() -> int& { return Modules::totalCoin; }, nullptr, &Modules::SaveCoin},
    {[]() -> int& { return Modules::totalKey; }, nullptr, &Modules::SaveKey},
    {[]() -> int& { return Modules::totalSkis; }, [] { return Modules::maxHoverboard; },
     &Modules::SaveSkis},
    {[]() -> int& { return Modules::totalHeadStart; }, [] { return Modules::maxHeadstart; },
     &Modules::SaveHeadStart},
    {[]() -> int& { return Modules::totalScoreBooster; }, [] { return Modules::maxScorebooster; },
     &Modules::SaveScoreBooster},
};

}  // namespace

Kind KindOf(int r) {
    int kind = 0;
    // The last first draw not above r wins: 74 passes 0, 40 and 60 and gives hoverboards, 75 gives
    // head starts.
    for (int k = 0; k < kKindCount; ++k) {
        if (r >= kFirstDraw[k])
            kind = k;
    }
    return static_cast<Kind>(kind);
}

int CoinAmount(int drawn) {
    const double hundreds = tl::roundHalfEven(std::max(drawn, 100) / 100.0);
    return static_cast<int>(std::min(hundreds * 100.0, static_cast<double>(INT_MAX)));
}

int Grant(Kind kind, int amount) {
    const Stock& stock = kStocks[static_cast<int>(kind)];
    const int granted = kind == Kind::coins ? CoinAmount(amount) : amount;
    // Summed in 64 bits, so a large total cannot overflow before the limits apply.
    std::int64_t total = static_cast<std::int64_t>(stock.total()) + granted;
    // With 8 held, 5 granted and a limit of 10, the stock becomes 10 while the call still returns
    // 5.
    if (stock.limit)
        total = std::min<std::int64_t>(total, stock.limit());
    stock.total() = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
    stock.save();
    return granted;
}

bool CountsItems(Kind kind) {
    return kind != Kind::coins && kind != Kind::keys;
}

}  // namespace MysteryBoxReward
