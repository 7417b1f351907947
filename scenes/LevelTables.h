// LevelTables: the designer's per-level values of the Klondike ladder, which every play scene
// hands its play screen (Spider and TriPeaks index them with the last Klondike level played):
// the moves budget of each level, the base score target of each level and the points of each
// card rank. The level-target cards themselves are the play screen's own table.
#pragma once

#include <vector>

namespace scenes {

// listCountMove: 114 entries, index level - 1.
const std::vector<int>& KlondikeMovesBudget();
// scoreTaget: 114 entries, index level - 1; the play screen adds 400, 800 or 1200 by level.
const std::vector<float>& KlondikeScoreTargets();
// The Spider table's moves budget, 114 entries like the ladder's: a won Spider game takes far
// more moves than a Klondike level (the scripted player's wins: 207 moves at the median, 270 at
// the 90th percentile, on Easy), so the ladder's budgets would end nearly every game early.
const std::vector<int>& SpiderMovesBudget();
// listScore: 13 entries, index rank - 1.
const std::vector<int>& KlondikeRankScores();

}  // namespace scenes
