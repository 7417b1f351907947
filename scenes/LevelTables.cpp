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
      75,  75,  70,  85,  80,  80,  85,  80,  90,  95,   // 1-10
      100, 100, 105, 115, 115, 135, 130, 165, 115, 135,  // 11-20
      85,  90,  135, 125, 90,  95,  125, 110, 105, 115,  // 21-30
      205, 225, 230, 220, 180, 210, 180, 130, 200, 105,  // 31-40
      170, 150, 190, 170, 170, 160, 205, 130, 135, 110,  // 41-50
      130, 165, 160, 160, 140, 165, 125, 130, 105, 130,  // 51-60
      145, 115, 175, 125, 115, 130, 175, 190, 185, 235,  // 61-70
      190, 215, 280, 215, 210, 235, 175, 120, 130, 135,  // 71-80
      125, 115, 155, 125, 125, 135, 200, 150, 125, 140,  // 81-90
      120, 130, 145, 130, 130, 135, 135, 125, 135, 130,  // 91-100
      140, 145, 150, 115, 125, 110, 110, 110, 175, 125,  // 101-110
      135, 125, 120, 135,                                // 111-114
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
      130.0f,  150.0f,  80.0f,   270.0f,  210.0f,  220.0f,  280.0f,  230.0f,  380.0f,  460.0f,   // 1-10
      540.0f,  600.0f,  680.0f,  950.0f,  1020.0f, 1220.0f, 1200.0f, 1620.0f, 900.0f,  1380.0f,  // 11-20
      370.0f,  450.0f,  1010.0f, 1000.0f, 460.0f,  570.0f,  960.0f,  820.0f,  760.0f,  940.0f,   // 21-30
      1520.0f, 1740.0f, 1840.0f, 1730.0f, 1430.0f, 1740.0f, 1380.0f, 670.0f,  1720.0f, 210.0f,   // 31-40
      1220.0f, 920.0f,  1460.0f, 1260.0f, 1180.0f, 1160.0f, 1380.0f, 640.0f,  750.0f,  350.0f,   // 41-50
      710.0f,  1210.0f, 1100.0f, 1210.0f, 1050.0f, 1290.0f, 980.0f,  200.0f,  -20.0f,  220.0f,   // 51-60
      430.0f,  90.0f,   760.0f,  230.0f,  110.0f,  310.0f,  900.0f,  1060.0f, 1070.0f, 1680.0f,  // 61-70
      690.0f,  1050.0f, 1930.0f, 1170.0f, 1150.0f, 1500.0f, 920.0f,  -130.0f, -20.0f,  100.0f,   // 71-80
      30.0f,   -30.0f,  400.0f,  150.0f,  170.0f,  380.0f,  1070.0f, 370.0f,  150.0f,  410.0f,   // 81-90
      200.0f,  370.0f,  570.0f,  420.0f,  460.0f,  580.0f,  230.0f,  160.0f,  270.0f,  300.0f,   // 91-100
      430.0f,  420.0f,  500.0f,  -140.0f, 60.0f,   0.0f,    80.0f,   0.0f,    950.0f,  300.0f,   // 101-110
      410.0f,  500.0f,  390.0f,  570.0f,                                                         // 111-114
  };
  return targets;
}

// Points of a card put on a foundation, Ace to King: the higher cards are the harder ones to free.
const std::vector<int>& KlondikeRankScores() {
  static const std::vector<int> scores = {10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35, 40};
  return scores;
}

}  // namespace scenes
