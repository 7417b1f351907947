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
// listScore: 13 entries, index rank - 1.
const std::vector<int>& KlondikeRankScores();

}  // namespace scenes
