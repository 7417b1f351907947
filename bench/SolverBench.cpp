// The solver's and the fair player's time per deal.
// - BM_SolveStandardDeal: a fixed set of seeded standard deals (one deck, every card known,
//   unlimited passes), draw 1 and draw 3, each searched to a win or a proof of loss (2 s at most).
// - BM_FairPlayerLevelDeal: seeded deals of a few ladder levels (draw 1, 2 and 3) played to the
//   end by the fair player, which sees only what the screen shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "playscreen/LevelTargets.h"
#include "rules/klondike/KlondikeLaws.h"
#include "tools/solver/FairPlayer.h"
#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/StandardSolver.h"

namespace {

constexpr int kDeals = 16;

void BM_SolveStandardDeal(benchmark::State& state) {
  const int draw = static_cast<int>(state.range(0));
  std::vector<solver::Position> deals;
  for (int seed = 1; seed <= kDeals; ++seed) deals.push_back(solver::DealPosition(solver::StandardDeal(seed)));
  size_t next = 0;
  long won = 0;
  for (auto _ : state) {
    const solver::StandardSolution solution = solver::SolveStandard(deals[next], draw);
    won += solution.outcome == solver::Outcome::Won;
    benchmark::DoNotOptimize(solution.nodes);
    next = (next + 1) % deals.size();
  }
  state.SetLabel(std::to_string(won) + " of " + std::to_string(state.iterations()) + " won");
}
BENCHMARK(BM_SolveStandardDeal)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// One level per draw: 10 (draw 1), 30 (draw 2), 110 (draw 3).
void BM_FairPlayerLevelDeal(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  solver::GameDealer dealer;
  std::vector<solver::Position> deals;
  for (int seed = 1; seed <= kDeals; ++seed) {
    deals.push_back(solver::DealPosition(dealer.DealOfLevel(level, static_cast<uint64_t>(seed))));
  }
  solver::Rules rules;
  rules.drawCount = KLONDIKE::BandOf(level, 0).drawCount;
  rules.mode = solver::ModeOfLevel(level);
  const solver::Goal goal{LevelTargets::RowOf(level)};
  size_t next = 0;
  long won = 0;
  for (auto _ : state) {
    const solver::FairGame game = solver::PlayFair(deals[next], rules, goal);
    won += game.outcome == solver::Outcome::Won;
    benchmark::DoNotOptimize(game.line.size());
    next = (next + 1) % deals.size();
  }
  state.SetLabel(std::to_string(won) + " of " + std::to_string(state.iterations()) + " won");
}
BENCHMARK(BM_FairPlayerLevelDeal)->Arg(10)->Arg(30)->Arg(110)->Unit(benchmark::kMillisecond);

}  // namespace
