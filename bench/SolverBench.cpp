// The solver's time per deal: a fixed set of seeded standard deals (one deck, every card known,
// unlimited passes), draw 1 and draw 3, each searched to a win, a proof of loss or the budget.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

constexpr int kDeals = 16;
constexpr long kNodeBudget = 50000;

void BM_SolveStandardDeal(benchmark::State& state) {
  solver::Rules rules;
  rules.drawCount = static_cast<int>(state.range(0));
  rules.mode = Enums::ModeGame::Hard;
  rules.playerPicksPlace = true;
  solver::SearchLimits limits;
  limits.nodeBudget = kNodeBudget;
  limits.maxMoves = 4000;
  std::vector<solver::Position> deals;
  for (int seed = 1; seed <= kDeals; ++seed) deals.push_back(solver::DealPosition(solver::StandardDeal(seed)));
  size_t next = 0;
  long won = 0;
  for (auto _ : state) {
    const solver::Solution solution = solver::SolveAny(deals[next], rules, solver::Goal{}, limits);
    won += solution.outcome == solver::Outcome::Won;
    benchmark::DoNotOptimize(solution.nodes);
    next = (next + 1) % deals.size();
  }
  state.SetLabel(std::to_string(won) + " of " + std::to_string(state.iterations()) + " won");
}
BENCHMARK(BM_SolveStandardDeal)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
