#include "scenes/LevelTables.h"

namespace scenes {

// The ladder's tables were measured by playing every level's deals with the Klondike solver
// (tools/solver), under the game's own moves, stock bands and level targets: for each level the
// solver's shortest wins give the moves a win takes. The budget leaves a generous margin over
// nearly all of those wins on the first levels and narrows smoothly towards the last ones, where
// it still lets a clear majority of deals be won. The score targets put three stars on a win as
// short as the solver's typical one with the moves left counted in, one star on a win that uses
// the whole budget, and two stars in between. Where the band addition alone is more than that
// target (levels 78 and 104), the base goes below zero.

const std::vector<int>& KlondikeMovesBudget() {
  static const std::vector<int> budget = {
      90,  90,  90,  100, 115, 115, 115, 115, 130, 150,  // 1-10
      160, 150, 155, 210, 215, 210, 200, 215, 170, 220,  // 11-20
      100, 105, 150, 145, 105, 115, 130, 120, 125, 125,  // 21-30
      175, 165, 180, 180, 180, 180, 175, 140, 180, 110,  // 31-40
      200, 185, 185, 190, 185, 180, 145, 145, 150, 125,  // 41-50
      150, 155, 150, 170, 170, 170, 165, 160, 155, 160,  // 51-60
      185, 165, 160, 180, 180, 185, 185, 185, 190, 190,  // 61-70
      185, 195, 210, 200, 210, 200, 205, 135, 145, 145,  // 71-80
      145, 145, 150, 160, 150, 165, 160, 165, 150, 160,  // 81-90
      160, 150, 165, 155, 155, 160, 160, 155, 165, 165,  // 91-100
      175, 155, 155, 120, 135, 130, 140, 135, 135, 140,  // 101-110
      145, 140, 135, 135,                                // 111-114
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
      50.0f,   230.0f,  250.0f,  380.0f,  450.0f,  360.0f,  620.0f,  620.0f,  810.0f,  930.0f,   // 1-10
      1140.0f, 1080.0f, 1150.0f, 1780.0f, 1890.0f, 1900.0f, 1840.0f, 2050.0f, 1390.0f, 2230.0f,  // 11-20
      560.0f,  630.0f,  1110.0f, 1090.0f, 680.0f,  780.0f,  980.0f,  880.0f,  930.0f,  990.0f,   // 21-30
      1100.0f, 1030.0f, 1220.0f, 1270.0f, 1300.0f, 1310.0f, 1340.0f, 770.0f,  1440.0f, 260.0f,   // 31-40
      1430.0f, 1240.0f, 1320.0f, 1390.0f, 1270.0f, 1280.0f, 630.0f,  680.0f,  800.0f,  520.0f,   // 41-50
      870.0f,  940.0f,  950.0f,  1260.0f, 1310.0f, 1280.0f, 1390.0f, 220.0f,  410.0f,  380.0f,   // 51-60
      630.0f,  430.0f,  440.0f,  650.0f,  560.0f,  670.0f,  740.0f,  810.0f,  830.0f,  960.0f,   // 61-70
      510.0f,  620.0f,  960.0f,  770.0f,  1010.0f, 940.0f,  1090.0f, -90.0f,  50.0f,   90.0f,    // 71-80
      120.0f,  160.0f,  70.0f,   230.0f,  280.0f,  580.0f,  330.0f,  440.0f,  340.0f,  510.0f,   // 81-90
      570.0f,  520.0f,  610.0f,  640.0f,  620.0f,  760.0f,  430.0f,  270.0f,  480.0f,  560.0f,   // 91-100
      680.0f,  450.0f,  530.0f,  -150.0f, 50.0f,   80.0f,   270.0f,  240.0f,  280.0f,  370.0f,   // 101-110
      420.0f,  590.0f,  420.0f,  590.0f,                                                         // 111-114
  };
  return targets;
}

// Points of a card put on a foundation, Ace to King: the higher cards are the harder ones to free.
const std::vector<int>& KlondikeRankScores() {
  static const std::vector<int> scores = {10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35, 40};
  return scores;
}

}  // namespace scenes
