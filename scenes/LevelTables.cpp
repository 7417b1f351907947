#include "scenes/LevelTables.h"

namespace scenes {

// The ladder's tables were chosen from the games of the fair player (tools/solver), which plays
// every level's deals under the game's own moves, stock bands and level targets seeing only what
// the screen shows. The level targets and draw bands decide how often a level can be won at
// all; the budget decides how many of those wins a player keeps: at least 90% of them up to
// level 20, then a share falling evenly to no less than 60% at level 114, and no level far below
// both its neighbours. The score targets put three stars on a win as short as the fair player's
// typical one with the moves left counted in, and one star on a win that spends the whole
// budget. Where the band addition alone is more than that target, the base goes below zero.
// tools/solver/LEVELS.md has the figures behind every entry and the commands that rewrite them.

const std::vector<int>& KlondikeMovesBudget() {
  static const std::vector<int> budget = {
      75,  80,  70,  85,  80,  85,  85,  85,  90,  95,   // 1-10
      100, 100, 105, 115, 120, 135, 160, 170, 120, 140,  // 11-20
      85,  80,  135, 150, 90,  100, 115, 110, 105, 115,  // 21-30
      200, 210, 185, 215, 160, 180, 200, 130, 195, 105,  // 31-40
      165, 165, 175, 175, 165, 170, 165, 145, 140, 110,  // 41-50
      140, 135, 200, 175, 140, 160, 135, 120, 115, 145,  // 51-60
      145, 115, 135, 160, 125, 125, 180, 180, 170, 210,  // 61-70
      190, 205, 220, 215, 210, 225, 195, 115, 120, 130,  // 71-80
      125, 135, 130, 130, 125, 140, 190, 145, 130, 130,  // 81-90
      135, 130, 175, 145, 140, 145, 140, 130, 140, 135,  // 91-100
      150, 140, 140, 120, 135, 130, 125, 145, 175, 130,  // 101-110
      155, 130, 130, 130,                                // 111-114
  };
  return budget;
}

const std::vector<int>& SpiderMovesBudget() {
  static const std::vector<int> budget(114, 300);
  return budget;
}

// Base score target per level; the play screen adds 400 up to level 30, 800 up to 70, 1200 above.
const std::vector<float>& KlondikeScoreTargets() {
  static const std::vector<float> targets = {
      140.0f,  200.0f,  90.0f,   270.0f,  200.0f,  270.0f,  280.0f,  270.0f,  380.0f,  460.0f,   // 1-10
      550.0f,  600.0f,  700.0f,  950.0f,  1070.0f, 1220.0f, 1520.0f, 1680.0f, 940.0f,  1430.0f,  // 11-20
      360.0f,  330.0f,  1010.0f, 1280.0f, 460.0f,  610.0f,  850.0f,  820.0f,  770.0f,  940.0f,   // 21-30
      1440.0f, 1600.0f, 1340.0f, 1670.0f, 1200.0f, 1410.0f, 1610.0f, 670.0f,  1650.0f, 220.0f,   // 31-40
      1180.0f, 1090.0f, 1280.0f, 1290.0f, 1140.0f, 1250.0f, 930.0f,  780.0f,  790.0f,  370.0f,   // 41-50
      820.0f,  890.0f,  1540.0f, 1300.0f, 1070.0f, 1250.0f, 1070.0f, 100.0f,  80.0f,   380.0f,   // 51-60
      450.0f,  100.0f,  330.0f,  610.0f,  220.0f,  270.0f,  950.0f,  960.0f,  920.0f,  1420.0f,  // 61-70
      700.0f,  950.0f,  1300.0f, 1180.0f, 1170.0f, 1390.0f, 1150.0f, -200.0f, -80.0f,  50.0f,    // 71-80
      10.0f,   170.0f,  130.0f,  190.0f,  170.0f,  430.0f,  960.0f,  330.0f,  220.0f,  290.0f,   // 81-90
      400.0f,  350.0f,  890.0f,  580.0f,  580.0f,  680.0f,  270.0f,  210.0f,  320.0f,  350.0f,   // 91-100
      550.0f,  370.0f,  410.0f,  -70.0f,  120.0f,  180.0f,  250.0f,  350.0f,  730.0f,  310.0f,   // 101-110
      630.0f,  490.0f,  460.0f,  570.0f,                                                         // 111-114
  };
  return targets;
}

// Points of a card put on a foundation, Ace to King: the higher cards are the harder ones to free.
const std::vector<int>& KlondikeRankScores() {
  static const std::vector<int> scores = {10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35, 40};
  return scores;
}

}  // namespace scenes
