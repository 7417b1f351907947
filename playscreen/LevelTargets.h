// LevelTargets: the target cards of every Klondike level of the ladder (1..114). Each level
// names two to four cards, one per target slot; an entry of value 1 is the Ace of that suit put
// on an empty foundation. In a "once" row each slot is filled through its own flag, so a card
// named twice fills its two slots one copy after the other. The play screen consults the table
// when a card reaches a foundation, shows the slot pictures from it and counts the slots that
// win the level from it.
#pragma once

#include <vector>

#include "core/Enums.h"

struct LevelTargetEntry {
  Enums::CardType suit = Enums::CardType::None;
  int value = 0;  // 1 (an Ace on an empty foundation) to 13
};

struct LevelTargetRow {
  bool once = false;
  std::vector<LevelTargetEntry> entries;  // slot k is entries[k - 1]
};

class LevelTargets {
 public:
  static constexpr int kLevels = 114;

  // The row of the level, or null outside 1..114.
  static const LevelTargetRow* RowOf(int level);
  // The number of slots that wins the level; 0 outside 1..114.
  static int SlotCount(int level);
};
