#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/PlayingZone.h"
#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace {

using bench::kStep;

// A Spider game dealt at Hard and in play, every card at rest, answered as the new-game
// dialog would.
std::unique_ptr<engine::Engine> DealtSpider() {
  return bench::DealtTable(Enums::GameScenes::Spider, Enums::ModeGame::Hard, 8.0f);
}

// One frame of a Spider table in play (104 cards): the update alone, nothing drawn.
void BM_SpiderTableFrame(benchmark::State& state) {
  auto engine = DealtSpider();
  for (auto _ : state) engine->Iterate(kStep);
  state.SetLabel(std::to_string(Contains::TotalCardsAreUsing) + " dealt");
}
BENCHMARK(BM_SpiderTableFrame)->Unit(benchmark::kMicrosecond);

// The Spider hint query of a dealt table: the tableau's run heads, then the stock; nothing shown.
void BM_SpiderHintQuery(benchmark::State& state) {
  auto engine = DealtSpider();
  auto play = GamePlay::Instance();
  bool found = false;
  for (auto _ : state) {
    found = play->IsHintAvailable(false);
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(found ? "hint found" : "no hint");
}
BENCHMARK(BM_SpiderHintQuery)->Unit(benchmark::kMicrosecond);

// The tableau hint alone, which reads every column through the Spider laws.
void BM_SpiderTableauHint(benchmark::State& state) {
  auto engine = DealtSpider();
  auto tableau = PlayingZone::Instance();
  for (auto _ : state) {
    HintValueDisplay hint = tableau->GetHint();
    benchmark::DoNotOptimize(hint);
  }
}
BENCHMARK(BM_SpiderTableauHint)->Unit(benchmark::kMicrosecond);

}  // namespace
