/*
 * Feeds the level tuner made-up deal records whose win lengths are simple runs of numbers, so that
 * the right budget, shares and stars can be worked out by hand. The tests cover the choice of a
 * budget, the lift given to a level that falls far below its neighbours, and the star marks. The
 * last one reads records from CSV text and checks how a bad line is reported.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "playscreen/UIBehaviours.h"
#include "tools/solver/LevelTuning.h"

namespace {

using solver::DealRecord;
using solver::Outcome;

// `deals` deals of a level at draw 1, the first `won` won in moves first, first + step, ...
void AddLevel(std::vector<DealRecord>& records, int level, int deals, int won, int first, int step) {
  // Wins come first and seeds count from 0, so a seed below `won` marks a win; a test below relies
  // on this to pick out certain wins.
  for (int d = 0; d < deals; ++d) {
    DealRecord record;
    record.level = level;
    record.seed = static_cast<uint64_t>(d);
    if (d < won) {
      record.fair = Outcome::Won;
      record.fairMoves = first + step * d;
      record.fairPlayScore = 600;
    } else {
      record.fair = Outcome::Lost;
    }
    records.push_back(record);
  }
}

// One entry for each of 114 levels, level n at index n - 1, as in the tuner's `levels`.
const std::vector<int> kBudgets(114, 100);
const std::vector<float> kTargets(114, 500.0f);

TEST(LevelTuningTest, TheBudgetIsTheFewestMovesThatKeepTheWantedShareOfWins) {
  for (int level : {10, 60, 114}) {
    std::vector<DealRecord> records;
    AddLevel(records, level, 200, 160, 101, 1);  // wins of 101..260 moves
    // Copied out, because the tuning it is taken from is a temporary that ends with this
    // statement.
    const solver::LevelTune tune = solver::TuneLadder(records, kBudgets, kTargets).levels[level - 1];
    EXPECT_GE(tune.keptAfter, solver::KeepFloor(level)) << "level " << level;
    EXPECT_EQ(tune.budgetAfter % 5, 0);
    // Five moves fewer would keep less than it aims at.
    const int keptWithFewer = tune.budgetAfter - 5 - 100;
    // Wins are one move apart from 101, so a budget of B keeps B - 100 of the 160. For B = 250,
    // five fewer would keep 145, a share of about 0.91.
    EXPECT_LT(keptWithFewer / 160.0, tune.keepWanted) << "level " << level;
    // The kept share counts wins and this one counts deals: 160 of 200 are won, hence the 0.8.
    EXPECT_NEAR(tune.withinAfter, 0.8 * tune.keptAfter, 1e-9);
    EXPECT_NEAR(tune.keptBefore, 0.0, 1e-9) << "no win is as short as 100 moves";
  }
  EXPECT_GE(solver::KeepFloor(20), 0.9);
  EXPECT_NEAR(solver::KeepFloor(114), 0.6, 1e-9);
  EXPECT_GT(solver::KeepFloor(60), solver::KeepFloor(61));
}

TEST(LevelTuningTest, ALevelFarBelowBothNeighboursGetsMovesUntilItIsNot) {
  std::vector<DealRecord> records;
  AddLevel(records, 49, 100, 100, 50, 0);
  // Level 50 keeps the share it aims at with 50 moves, but then wins 76% of its deals within
  // the budget against its neighbours' 100%.
  AddLevel(records, 50, 100, 90, 50, 0);
  for (DealRecord& record : records) {
    // Seeds 76 to 89 become long wins. A budget of 50 then keeps 76 of the 90 wins, and 0.76 of
    // the deals lies below the 0.85 that the check under this asks for; with all wins 300 moves or
    // shorter, 300 brings it to 0.90.
    if (record.level == 50 && record.fair == Outcome::Won && record.seed >= 76) record.fairMoves = 300;
  }
  AddLevel(records, 51, 100, 100, 50, 0);
  const solver::Tuning tuning = solver::TuneLadder(records, kBudgets, kTargets);
  const solver::LevelTune& dip = tuning.levels[49];
  EXPECT_GE(dip.withinAfter, std::min(tuning.levels[48].withinAfter, tuning.levels[50].withinAfter) - 0.15);
  EXPECT_EQ(dip.budgetAfter, 300) << "the long wins are kept";
}

TEST(LevelTuningTest, TheTypicalKeptWinEarnsThreeStarsAndAWinOnTheLastMoveOne) {
  std::vector<DealRecord> records;
  AddLevel(records, 80, 200, 150, 60, 1);
  const solver::LevelTune tune = solver::TuneLadder(records, kBudgets, kTargets).levels[79];
  const float goal = tune.targetAfter + solver::ScoreTargetAddition(80);
  // Stops the test before the division by `goal` further down.
  ASSERT_GT(goal, 0.0f);
  EXPECT_GT(tune.threeStarsAfter, 0.45);
  EXPECT_LT(tune.threeStarsAfter, 1.0) << "the longer kept wins earn fewer stars";
  // A win spending the whole budget scores its card points alone.
  EXPECT_GE(600.0f / goal, UIBehaviours::kStar1);
}

TEST(LevelTuningTest, ACsvOfDealsReadsBackAndABadLineIsNamed) {
  std::stringstream good(std::string(solver::kFairCsvHeader) + "\n3,0,1,3000012,won,88,410,0.01,lost,0,0,0.2\n");
  std::string error;
  const std::vector<DealRecord> records = solver::ReadFairCsv(good, error);
  EXPECT_TRUE(error.empty()) << error;
  // An ASSERT, since the lines below read the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, 3);
  EXPECT_EQ(records[0].fair, Outcome::Won);
  EXPECT_EQ(records[0].fairMoves, 88);
  EXPECT_EQ(records[0].solved, Outcome::Lost);

  // In turn: a seed that is not a number, an unknown outcome, a level beyond the ladder and a line
  // cut short.
  for (const char* bad : {"3,0,1,x,won,88,410,0.01,lost,0,0,0.2", "3,0,1,5,maybe,88,410,0.01,lost,0,0,0.2",
                          "300,0,1,5,won,88,410,0.01,lost,0,0,0.2", "3,0,1"}) {
    std::stringstream in(std::string(solver::kFairCsvHeader) + "\n" + bad + "\n");
    // Cleared so that the message of the previous bad line cannot pass for this one's.
    error.clear();
    EXPECT_TRUE(solver::ReadFairCsv(in, error).empty()) << bad;
    EXPECT_EQ(error, "line 2 is not a deal record") << bad;
  }
}

}  // namespace
