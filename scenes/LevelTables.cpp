#include "scenes/LevelTables.h"

namespace scenes {

const std::vector<int>& KlondikeMovesBudget() {
  static const std::vector<int> budget(114, 150);
  return budget;
}

const std::vector<float>& KlondikeScoreTargets() {
  static const std::vector<float> targets(114, 600.0f);
  return targets;
}

const std::vector<int>& KlondikeRankScores() {
  static const std::vector<int> scores = {10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35, 40};
  return scores;
}

}  // namespace scenes
