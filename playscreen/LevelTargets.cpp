/*
 * Keeps the target cards of the level ladder in one constant table and answers lookups by level
 * number. A level counted from 1 is checked against the table's range, turned into an index
 * counted from 0, and answered with a pointer into the table instead of a copy. The slot count
 * goes through that same lookup, so both answers accept and reject the same levels, and editing a
 * row changes the pictures and the winning count together. Nothing writes to the table after it is
 * built during static initialization, so later calls share no changing state and need no
 * particular order.
 */
#include "playscreen/LevelTargets.h"

#include <array>

namespace {

using Suit = Enums::CardType;

// Position alone decides the level: the number at the end of a row is only a comment, so a row
// inserted in the middle moves every later level up by one. The array size is fixed by kLevels.
// One row too many fails to compile, but one too few compiles and leaves the last level with no
// entries and a slot count of 0. Order inside a row is slot order: level 19 has Club 13 in slot 1
// and Club 12 in slot 2. Every row that names a card twice has once set, as level 14 does with its
// two pairs.
const std::array<LevelTargetRow, LevelTargets::kLevels> kRows = {{
    {false, {{Suit::Heart, 1}, {Suit::Heart, 6}}},                                             // 1
    {false, {{Suit::Club, 1}, {Suit::Heart, 7}}},                                              // 2
    {false, {{Suit::Heart, 1}, {Suit::Club, 1}, {Suit::Heart, 5}, {Suit::Club, 5}}},           // 3
    {false, {{Suit::Heart, 4}, {Suit::Heart, 6}, {Suit::Heart, 8}}},                           // 4
    {false, {{Suit::Heart, 4}, {Suit::Heart, 5}, {Suit::Club, 1}, {Suit::Club, 7}}},           // 5
    {false, {{Suit::Club, 3}, {Suit::Club, 4}, {Suit::Club, 5}, {Suit::Club, 8}}},             // 6
    {false, {{Suit::Club, 3}, {Suit::Club, 8}, {Suit::Heart, 5}, {Suit::Heart, 7}}},           // 7
    {false, {{Suit::Club, 7}, {Suit::Heart, 8}}},                                              // 8
    {false, {{Suit::Club, 9}, {Suit::Heart, 8}}},                                              // 9
    {false, {{Suit::Club, 9}, {Suit::Club, 10}}},                                              // 10
    {false, {{Suit::Club, 5}, {Suit::Club, 10}, {Suit::Heart, 4}, {Suit::Heart, 9}}},          // 11
    {false, {{Suit::Heart, 1}, {Suit::Heart, 10}, {Suit::Club, 9}, {Suit::Club, 11}}},         // 12
    {false, {{Suit::Heart, 11}, {Suit::Club, 11}}},                                            // 13
    {true, {{Suit::Club, 10}, {Suit::Club, 10}, {Suit::Heart, 9}, {Suit::Heart, 9}}},          // 14
    {true, {{Suit::Club, 10}, {Suit::Club, 10}, {Suit::Heart, 11}, {Suit::Heart, 11}}},        // 15
    {true, {{Suit::Club, 11}, {Suit::Club, 11}, {Suit::Heart, 12}, {Suit::Heart, 13}}},        // 16
    {true, {{Suit::Club, 12}, {Suit::Club, 12}, {Suit::Heart, 11}, {Suit::Heart, 11}}},        // 17
    {true, {{Suit::Club, 12}, {Suit::Club, 12}, {Suit::Heart, 12}, {Suit::Heart, 12}}},        // 18
    {false, {{Suit::Club, 13}, {Suit::Club, 12}, {Suit::Heart, 12}, {Suit::Heart, 13}}},       // 19
    {true, {{Suit::Club, 13}, {Suit::Club, 13}, {Suit::Heart, 13}, {Suit::Heart, 13}}},        // 20
    {false, {{Suit::Diamond, 3}, {Suit::Diamond, 6}, {Suit::Spade, 3}, {Suit::Spade, 8}}},     // 21
    {false, {{Suit::Diamond, 5}, {Suit::Diamond, 7}, {Suit::Spade, 5}, {Suit::Spade, 9}}},     // 22
    {true, {{Suit::Diamond, 5}, {Suit::Diamond, 6}, {Suit::Spade, 8}, {Suit::Spade, 8}}},      // 23
    {true, {{Suit::Diamond, 6}, {Suit::Diamond, 6}, {Suit::Spade, 9}, {Suit::Spade, 9}}},      // 24
    {true, {{Suit::Diamond, 8}, {Suit::Spade, 8}, {Suit::Diamond, 9}, {Suit::Spade, 9}}},      // 25
    {false, {{Suit::Diamond, 9}, {Suit::Diamond, 10}, {Suit::Spade, 10}, {Suit::Spade, 9}}},   // 26
    {false, {{Suit::Diamond, 11}, {Suit::Spade, 11}}},                                         // 27
    {false, {{Suit::Diamond, 12}, {Suit::Spade, 10}}},                                         // 28
    {false, {{Suit::Spade, 12}, {Suit::Diamond, 11}}},                                         // 29
    {false, {{Suit::Spade, 11}, {Suit::Diamond, 13}}},                                         // 30
    {true, {{Suit::Diamond, 10}, {Suit::Diamond, 10}, {Suit::Spade, 10}}},                     // 31
    {true, {{Suit::Diamond, 10}, {Suit::Diamond, 10}, {Suit::Spade, 10}, {Suit::Spade, 10}}},  // 32
    {true, {{Suit::Diamond, 11}, {Suit::Diamond, 11}, {Suit::Spade, 11}}},                     // 33
    {true, {{Suit::Diamond, 11}, {Suit::Diamond, 12}, {Suit::Spade, 11}, {Suit::Spade, 11}}},  // 34
    {true, {{Suit::Diamond, 12}, {Suit::Diamond, 12}, {Suit::Spade, 11}, {Suit::Spade, 11}}},  // 35
    {true, {{Suit::Diamond, 12}, {Suit::Spade, 12}, {Suit::Spade, 12}}},                       // 36
    {true, {{Suit::Diamond, 12}, {Suit::Spade, 12}, {Suit::Diamond, 12}, {Suit::Spade, 12}}},  // 37
    {true, {{Suit::Diamond, 13}, {Suit::Spade, 13}}},                                          // 38
    {true, {{Suit::Diamond, 13}, {Suit::Spade, 13}, {Suit::Spade, 13}}},                       // 39
    {true, {{Suit::Diamond, 10}, {Suit::Diamond, 11}}},                                        // 40
    {true, {{Suit::Diamond, 12}, {Suit::Diamond, 12}}},                                        // 41
    {true, {{Suit::Spade, 11}, {Suit::Diamond, 11}, {Suit::Spade, 11}}},                       // 42
    {true, {{Suit::Spade, 12}, {Suit::Spade, 12}, {Suit::Diamond, 11}}},                       // 43
    {true, {{Suit::Spade, 12}, {Suit::Diamond, 12}, {Suit::Diamond, 12}}},                     // 44
    {true, {{Suit::Diamond, 11}, {Suit::Diamond, 11}, {Suit::Spade, 11}, {Suit::Spade, 11}}},  // 45
    {true, {{Suit::Diamond, 12}, {Suit::Spade, 11}, {Suit::Diamond, 12}, {Suit::Spade, 11}}},  // 46
    {true, {{Suit::Heart, 7}, {Suit::Heart, 7}, {Suit::Club, 7}, {Suit::Club, 7}}},            // 47
    {true, {{Suit::Heart, 8}, {Suit::Heart, 8}, {Suit::Club, 8}, {Suit::Club, 8}}},            // 48
    {true, {{Suit::Heart, 9}, {Suit::Heart, 9}, {Suit::Club, 9}, {Suit::Club, 9}}},            // 49
    {false, {{Suit::Heart, 7}, {Suit::Heart, 11}, {Suit::Club, 9}, {Suit::Club, 11}}},         // 50
    {true, {{Suit::Heart, 10}, {Suit::Heart, 10}, {Suit::Club, 10}}},                          // 51
    {true, {{Suit::Heart, 10}, {Suit::Heart, 11}, {Suit::Heart, 10}, {Suit::Heart, 11}}},      // 52
    {true, {{Suit::Heart, 11}, {Suit::Heart, 11}, {Suit::Club, 11}}},                          // 53
    {true, {{Suit::Heart, 12}, {Suit::Heart, 12}, {Suit::Club, 11}, {Suit::Club, 11}}},        // 54
    {true, {{Suit::Heart, 13}, {Suit::Heart, 13}, {Suit::Club, 11}, {Suit::Club, 11}}},        // 55
    {true, {{Suit::Heart, 12}, {Suit::Heart, 12}, {Suit::Club, 12}, {Suit::Club, 12}}},        // 56
    {true, {{Suit::Heart, 13}, {Suit::Heart, 13}, {Suit::Club, 13}, {Suit::Club, 13}}},        // 57
    {false, {{Suit::Diamond, 1}, {Suit::Heart, 6}}},                                           // 58
    {false, {{Suit::Club, 1}, {Suit::Spade, 7}}},                                              // 59
    {false, {{Suit::Diamond, 1}, {Suit::Heart, 1}, {Suit::Club, 5}, {Suit::Spade, 5}}},        // 60
    {false, {{Suit::Diamond, 4}, {Suit::Club, 6}, {Suit::Spade, 8}}},                          // 61
    {false, {{Suit::Diamond, 4}, {Suit::Heart, 5}, {Suit::Club, 1}, {Suit::Spade, 7}}},        // 62
    {false, {{Suit::Spade, 3}, {Suit::Heart, 4}, {Suit::Diamond, 5}, {Suit::Club, 8}}},        // 63
    {false, {{Suit::Club, 3}, {Suit::Spade, 8}, {Suit::Diamond, 5}, {Suit::Heart, 7}}},        // 64
    {false, {{Suit::Club, 7}, {Suit::Diamond, 8}}},                                            // 65
    {false, {{Suit::Spade, 9}, {Suit::Heart, 8}}},                                             // 66
    {false, {{Suit::Heart, 9}, {Suit::Club, 10}}},                                             // 67
    {false, {{Suit::Diamond, 5}, {Suit::Club, 10}, {Suit::Heart, 4}, {Suit::Spade, 9}}},       // 68
    {false, {{Suit::Heart, 1}, {Suit::Diamond, 10}, {Suit::Club, 9}, {Suit::Spade, 11}}},      // 69
    {false, {{Suit::Spade, 11}, {Suit::Club, 11}}},                                            // 70
    {true, {{Suit::Club, 10}, {Suit::Heart, 10}, {Suit::Spade, 9}, {Suit::Diamond, 9}}},       // 71
    {true, {{Suit::Club, 10}, {Suit::Diamond, 10}, {Suit::Heart, 11}, {Suit::Spade, 11}}},     // 72
    {true, {{Suit::Diamond, 11}, {Suit::Club, 11}, {Suit::Spade, 12}, {Suit::Heart, 13}}},     // 73
    {true, {{Suit::Heart, 12}, {Suit::Club, 12}, {Suit::Diamond, 11}, {Suit::Spade, 11}}},     // 74
    {true, {{Suit::Club, 12}, {Suit::Spade, 12}, {Suit::Heart, 12}, {Suit::Diamond, 12}}},     // 75
    {false, {{Suit::Club, 13}, {Suit::Diamond, 12}, {Suit::Spade, 12}, {Suit::Heart, 13}}},    // 76
    {true, {{Suit::Diamond, 13}, {Suit::Club, 13}, {Suit::Heart, 13}, {Suit::Spade, 13}}},     // 77
    {false, {{Suit::Diamond, 3}, {Suit::Heart, 6}, {Suit::Spade, 3}, {Suit::Club, 8}}},        // 78
    {false, {{Suit::Diamond, 5}, {Suit::Diamond, 7}, {Suit::Spade, 5}, {Suit::Spade, 9}}},     // 79
    {true, {{Suit::Heart, 5}, {Suit::Heart, 6}, {Suit::Club, 8}, {Suit::Spade, 8}}},           // 80
    {true, {{Suit::Club, 6}, {Suit::Diamond, 6}, {Suit::Spade, 9}, {Suit::Heart, 9}}},         // 81
    {true, {{Suit::Diamond, 8}, {Suit::Spade, 8}, {Suit::Heart, 9}, {Suit::Club, 9}}},         // 82
    {false, {{Suit::Heart, 9}, {Suit::Heart, 10}, {Suit::Spade, 10}, {Suit::Spade, 9}}},       // 83
    {false, {{Suit::Heart, 11}, {Suit::Club, 11}}},                                            // 84
    {false, {{Suit::Spade, 12}, {Suit::Heart, 10}}},                                           // 85
    {false, {{Suit::Diamond, 12}, {Suit::Heart, 11}}},                                         // 86
    {false, {{Suit::Spade, 11}, {Suit::Diamond, 13}}},                                         // 87
    {true, {{Suit::Diamond, 10}, {Suit::Club, 10}, {Suit::Spade, 10}}},                        // 88
    {true, {{Suit::Heart, 10}, {Suit::Diamond, 10}, {Suit::Spade, 10}, {Suit::Club, 10}}},     // 89
    {true, {{Suit::Club, 11}, {Suit::Diamond, 11}, {Suit::Spade, 11}}},                        // 90
    {true, {{Suit::Diamond, 11}, {Suit::Diamond, 12}, {Suit::Club, 11}, {Suit::Spade, 11}}},   // 91
    {true, {{Suit::Diamond, 12}, {Suit::Heart, 12}, {Suit::Club, 11}, {Suit::Spade, 11}}},     // 92
    {true, {{Suit::Heart, 12}, {Suit::Diamond, 12}, {Suit::Spade, 12}}},                       // 93
    {true, {{Suit::Spade, 12}, {Suit::Club, 12}, {Suit::Diamond, 12}, {Suit::Heart, 12}}},     // 94
    {true, {{Suit::Spade, 13}, {Suit::Club, 13}}},                                             // 95
    {true, {{Suit::Diamond, 13}, {Suit::Spade, 13}, {Suit::Heart, 13}}},                       // 96
    {true, {{Suit::Club, 10}, {Suit::Spade, 11}}},                                             // 97
    {true, {{Suit::Heart, 12}, {Suit::Spade, 12}}},                                            // 98
    {true, {{Suit::Spade, 11}, {Suit::Heart, 11}, {Suit::Club, 11}}},                          // 99
    {true, {{Suit::Spade, 12}, {Suit::Diamond, 12}, {Suit::Club, 11}}},                        // 100
    {true, {{Suit::Heart, 12}, {Suit::Diamond, 12}, {Suit::Spade, 12}}},                       // 101
    {true, {{Suit::Club, 11}, {Suit::Diamond, 11}, {Suit::Spade, 11}, {Suit::Heart, 11}}},     // 102
    {true, {{Suit::Diamond, 12}, {Suit::Spade, 11}, {Suit::Heart, 12}, {Suit::Club, 11}}},     // 103
    {true, {{Suit::Heart, 7}, {Suit::Spade, 7}, {Suit::Club, 7}, {Suit::Diamond, 7}}},         // 104
    {true, {{Suit::Club, 8}, {Suit::Diamond, 8}, {Suit::Spade, 8}, {Suit::Heart, 8}}},         // 105
    {true, {{Suit::Spade, 9}, {Suit::Diamond, 9}, {Suit::Heart, 9}, {Suit::Club, 9}}},         // 106
    {false, {{Suit::Diamond, 7}, {Suit::Diamond, 11}, {Suit::Heart, 9}, {Suit::Club, 11}}},    // 107
    {true, {{Suit::Heart, 10}, {Suit::Spade, 10}, {Suit::Club, 10}}},                          // 108
    {true, {{Suit::Club, 10}, {Suit::Diamond, 11}, {Suit::Heart, 10}, {Suit::Spade, 11}}},     // 109
    {true, {{Suit::Diamond, 11}, {Suit::Spade, 11}, {Suit::Club, 11}}},                        // 110
    {true, {{Suit::Heart, 12}, {Suit::Spade, 12}, {Suit::Club, 11}, {Suit::Diamond, 11}}},     // 111
    {true, {{Suit::Spade, 13}, {Suit::Club, 13}, {Suit::Diamond, 11}, {Suit::Heart, 11}}},     // 112
    {true, {{Suit::Club, 12}, {Suit::Heart, 12}, {Suit::Diamond, 12}, {Suit::Spade, 12}}},     // 113
    {true, {{Suit::Diamond, 13}, {Suit::Club, 13}, {Suit::Heart, 13}, {Suit::Spade, 13}}},     // 114
}};

}  // namespace

// Hands out the address of the table's own row, so a lookup copies no vector and allocates
// nothing. The table keeps ownership: callers must not delete the row, and may hold the pointer
// for as long as the program's static objects live, because the array never grows or moves. The
// row is const, so a caller that wants to mark slots as filled has to keep those marks elsewhere.
// Test the result for null before reading entries, as UIBehaviours::TagetPicture does.
const LevelTargetRow* LevelTargets::RowOf(int level) {
  // This test has to come before the subtraction and the cast below. Level 0 would become -1 and
  // then a huge size_t, and level 115 would become index 114, one past the last row; operator[] on
  // std::array is not required to check either. A level out of range is answered quietly with null
  // and no log line. The warning about a bad stored level comes from UIBehaviours::Level, which
  // falls back to level 1 before it gets here.
  if (level < 1 || level > kLevels) return nullptr;
  // Levels count from 1 and the array from 0, so level 1 reads index 0 and level 114 reads index
  // 113. After the range test the difference cannot be negative, which makes the cast to the
  // unsigned index type lossless.
  return &kRows[static_cast<size_t>(level - 1)];
}

// Counts the entries of the row instead of keeping a separate number, so the count cannot fall out
// of step with the cards listed above. It counts slots, not different cards: level 14 gives 4
// although it names only Club 10 and Heart 9, each twice. UIBehaviours::ListTarget passes this
// number on unchanged.
int LevelTargets::SlotCount(int level) {
  // The range test is left to RowOf, so the limits stand in one place. Holding the row by pointer
  // also means that reading its size does not copy the entries.
  const LevelTargetRow* row = RowOf(level);
  // The cast gives callers a signed number to compare with their int slot numbers; rows hold two
  // to four entries, so it cannot overflow. Level 1 gives 2, level 31 gives 3 and level 3 gives 4.
  // Read a 0 as "no such level" and not as a goal: a test whether the filled slots have reached
  // the count would pass at once with it.
  return row ? static_cast<int>(row->entries.size()) : 0;
}
