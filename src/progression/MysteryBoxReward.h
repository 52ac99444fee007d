#pragma once
// What a mystery box holds: a whole number r from 0 to 99 picks the kind (40 % coins, 20 %
// keys, 15 % hoverboards, 15 % head starts, 10 % score boosters), and the amount drawn for it
// is granted with its rounding (coins) or its cap (hoverboards, head starts, score boosters)
// and saved.

namespace MysteryBoxReward {

// In the order of the page's reward templates.
enum class Kind { coins = 0, keys = 1, hoverboards = 2, headStarts = 3, scoreBoosters = 4 };
inline constexpr int kKindCount = 5;

// The kind for r (0..99; values outside count as the nearest end).
Kind KindOf(int r);
// A coin amount raised to at least 100 and rounded to a multiple of 100, halves to the even
// number of hundreds: 149 -> 100, 150 -> 200, 250 -> 200, 350 -> 400.
int CoinAmount(int drawn);
// Adds `amount` of `kind` (coins after CoinAmount) to the player's stock, held at the
// limits, and saves it; returns the amount the reward names (the drawn one, or the rounded
// coins).
int Grant(Kind kind, int amount);
// Whether the reward's title shows the amount as "2x" (the items) rather than "500" (coins, keys).
bool CountsItems(Kind kind);

}  // namespace MysteryBoxReward
