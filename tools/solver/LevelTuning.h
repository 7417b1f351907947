// LevelTuning: the ladder's moves budgets and score targets chosen from the fair player's games
// (and shown next to the solver's). Targets and draw bands decide how often a level can be won
// at all; the budget decides how many of those wins a player keeps: at least 90% of them on the
// first twenty levels, a share that falls evenly to no less than 60% on the last one, and no
// level whose share of deals won within its budget lies far below both its neighbours'. The
// score target puts three stars on a win as short as the fair player's typical one and one
// star on a win that spends the whole budget.
#pragma once

#include <algorithm>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/solver/KlondikeSolver.h"

namespace solver {

// One deal of a --fair-levels run.
struct DealRecord {
  int level = 0;
  int randomLevel = 0;
  int draw = 1;
  uint64_t seed = 0;
  Outcome fair = Outcome::Unresolved;
  int fairMoves = 0;
  int fairPlayScore = 0;  // points of the won line before the moves left are counted
  double fairSeconds = 0;
  Outcome solved = Outcome::Unresolved;
  bool solverPlayed = false;  // the solver's side was measured for this deal
  int solverMoves = 0;
  int solverPlayScore = 0;
  double solverSeconds = 0;
};

inline constexpr const char* kFairCsvHeader =
    "level,randomLevel,draw,seed,fair,fairMoves,fairPlayScore,fairSeconds,solver,solverMoves,solverPlayScore,"
    "solverSeconds";

// The records of a CSV written with kFairCsvHeader; `error` names the first bad line.
std::vector<DealRecord> ReadFairCsv(std::istream& in, std::string& error);

// Fills the solver's side of `records` from a --levels CSV of the same deals (level,
// randomLevel, seed, outcome, moves, playScore, nodes, seconds); `error` names a bad line.
void MergeSolverCsv(std::istream& in, std::vector<DealRecord>& records, std::string& error);

// The figures of one stock draw of a level.
struct DrawFigures {
  int draw = 1;
  int deals = 0;
  double fairWon = 0;  // share of deals the fair player wins, no budget
  int fairMedian = 0;
  int fairP90 = 0;
  int solverDeals = 0;
  double solverWon = 0;  // share the solver wins within its search budget
  double solverLost = 0;
  int solverMedian = 0;
  int solverP90 = 0;
  double withinBefore = 0;  // share of deals the fair player wins within the old budget
  double withinAfter = 0;
};

struct LevelTune {
  int level = 0;
  std::vector<DrawFigures> draws;  // one, or three where randomLevel picks the draw
  double fairWon = 0;              // over the level's draws, each as likely
  double keepWanted = 0;           // the share of wins the budget aims to keep
  int budgetBefore = 0;
  int budgetAfter = 0;
  double keptBefore = 0;  // share of the fair player's wins no longer than the budget
  double keptAfter = 0;
  double withinBefore = 0;  // share of deals won within the budget
  double withinAfter = 0;
  float targetBefore = 0;
  float targetAfter = 0;
  double threeStarsAfter = 0;  // share of the kept wins that earn three stars
  double threeStarsBefore = 0;
};

struct Tuning {
  std::vector<LevelTune> levels;  // by level, 1 first
  std::vector<std::string> failures;
  bool meetsAll = false;
};

// The least share of its wins level `level` must keep: 90% up to level 20, then evenly less,
// 60% at the last level.
double KeepFloor(int level);
// What the play screen adds to a level's base score target.
float ScoreTargetAddition(int level);

Tuning TuneLadder(const std::vector<DealRecord>& records, const std::vector<int>& budgetsBefore,
                  const std::vector<float>& targetsBefore);
// `command`: how the table was written.
std::string TuningMarkdown(const Tuning& tuning, const std::string& command);
// The two tables as they are written in scenes/LevelTables.cpp.
std::string TuningCpp(const Tuning& tuning);

// The value at `share` (0..1) of the values in order, by nearest rank; 0 when there are none.
template <typename T>
T Percentile(std::vector<T> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at =
      std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5));
  return values[at];
}

}  // namespace solver
