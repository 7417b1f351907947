#include <gtest/gtest.h>

#include <vector>

#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/StandardSolver.h"

namespace {

using CardType = Enums::CardType;
using solver::MakeCard;
using solver::Move;
using solver::Position;

bool SameMove(const Move& a, const Move& b) {
  return a.kind == b.kind && a.from == b.from && a.index == b.index && a.to == b.to;
}

// Every won line is played move by move under the game's laws, each move one the game offers,
// and ends with every card home.
TEST(StandardSolverTest, WonLinesReplayToEveryCardHomeWithDrawOneAndThree) {
  for (int draw : {1, 3}) {
    int won = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      const Position deal = solver::DealPosition(solver::StandardDeal(seed));
      const solver::StandardSolution solution = solver::SolveStandard(deal, draw, {60.0, 400000});
      if (solution.outcome != solver::Outcome::Won) continue;
      ++won;
      const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
      Position replay = deal;
      std::vector<Move> legal;
      for (const Move& move : solution.line) {
        solver::LegalMoves(replay, rules, legal);
        bool offered = false;
        for (const Move& m : legal) offered = offered || SameMove(m, move);
        ASSERT_TRUE(offered) << "draw " << draw << " seed " << seed << ": " << solver::MoveName(replay, move);
        solver::Apply(replay, move, rules, solver::Goal{});
      }
      EXPECT_TRUE(solver::IsWon(replay, solver::Goal{})) << "draw " << draw << " seed " << seed;
    }
    EXPECT_GE(won, 6) << "draw " << draw;
  }
}

TEST(StandardSolverTest, ADealWithNoWayOnIsProvenLost) {
  // The Ace of Hearts lies face down under its Two, and no black Three anywhere can take the
  // Two; the stock's cards go nowhere useful either.
  Position start;
  const auto set = [&](int c, std::vector<solver::Card> cards, int down) {
    for (solver::Card card : cards) start.columns[c].cards[start.columns[c].size++] = card;
    start.columns[c].down = static_cast<uint8_t>(down);
  };
  set(0, {MakeCard(CardType::Heart, 1), MakeCard(CardType::Heart, 2)}, 1);
  set(1, {MakeCard(CardType::Diamond, 9)}, 0);
  for (solver::Card card : {MakeCard(CardType::Diamond, 5), MakeCard(CardType::Club, 9), MakeCard(CardType::Spade, 10)})
    start.talon[start.talonSize++] = card;
  for (int draw : {1, 3}) {
    EXPECT_EQ(solver::SolveStandard(start, draw).outcome, solver::Outcome::Lost) << "draw " << draw;
  }
}

}  // namespace
