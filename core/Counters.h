// Counters: adding to the player's stored counters (coins, hearts, boosters, gift counts). A
// counter that would pass the largest int stays there instead of wrapping into a negative
// figure; nothing the game pays may turn a fortune into a debt. Used by every place that pays.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// value + amount, held within the range of int.
constexpr int AddToCounter(int value, int amount) {
  const int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
