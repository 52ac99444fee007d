#pragma once
// What the shop sells, by the item codes its buttons, rows and labels carry: the player's count
// of each single-use item with its limit and save, and the level of each upgrade with its save
// and price.
//
//   single-use codes: 0 coins, 1 keys (labels only), 2 hoverboard, 3 mystery box (opened at
//   once, no count), 4 head start, 5 score booster
//   upgrade codes:    0 jetpack, 1 super sneakers, 2 coin magnet, 3 score multiplier,
//                     4 hoverbike, 5 hoverboard

#include <optional>

namespace ShopItems {

inline constexpr int kMysteryBox = 3;

// ---- single-use items --------------------------------------------------------------------
// The count a code shows; none for the mystery box and codes the shop does not know.
int* Count(int codeItem);
// The most the player may own; none for items without a limit (coins, keys, the box).
std::optional<int> Limit(int codeItem);
// Saves the count of a code that has a save (hoverboards, head starts, score boosters).
void SaveCount(int codeItem);

// ---- upgrades ----------------------------------------------------------------------------
// The level of an upgrade code; none for codes the shop does not know.
int* UpgradeLevel(int codeItem);
void SaveUpgradeLevel(int codeItem);
// 2^(level + 1) x 250, held at `maxCost`: 500, 1000, ... 256000 for levels 0 to 9.
int UpgradePrice(int level, float maxCost);

}  // namespace ShopItems
