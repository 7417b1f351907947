#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

using bench::BootedGame;
using bench::kStep;

// Rebuilding the deck: 416 cards destroyed and made again from the card template.
void BM_InitCards(benchmark::State& state) {
  auto engine = BootedGame();
  auto manager = GameManager::Instance();
  for (auto _ : state) {
    manager->InitCards();
    engine->Iterate(kStep);  // frees the cards destroyed by the rebuild
  }
  state.SetLabel(std::to_string(PoolSystem::Instance()->ItemProperties.size()) + " cards");
}
BENCHMARK(BM_InitCards)->Unit(benchmark::kMillisecond);

// A Klondike level dealt and in play (Hard, so every card is dealt once), every card at rest.
std::unique_ptr<engine::Engine> DealtKlondike() {
  return bench::DealtTable(Enums::GameScenes::Klondike, Enums::ModeGame::Hard, 6.0f);
}

// One frame of a Klondike table in play: the update alone, nothing drawn.
void BM_IdleTableFrame(benchmark::State& state) {
  auto engine = DealtKlondike();
  for (auto _ : state) engine->Iterate(kStep);
  state.SetLabel(std::to_string(Contains::TotalCardsAreUsing) + " dealt");
}
BENCHMARK(BM_IdleTableFrame)->Unit(benchmark::kMicrosecond);

// The same frame, updated and drawn by SDL's software renderer into a 540 x 960 surface.
void BM_DrawnTableFrame540(benchmark::State& state) {
  engine::sdl::PlatformOptions options;
  options.headless = true;
  options.headlessWidth = 540;
  options.headlessHeight = 960;
  engine::sdl::SdlPlatform platform(options);
  auto engine = DealtKlondike();
  for (auto _ : state) {
    engine->Iterate(kStep);
    platform.Render(*engine);
  }
  state.SetLabel(std::to_string(Contains::TotalCardsAreUsing) + " dealt");
}
BENCHMARK(BM_DrawnTableFrame540)->Unit(benchmark::kMicrosecond);

// The hint query of a dealt table (tableau first, then the stock and waste), nothing shown.
void BM_HintQuery(benchmark::State& state) {
  auto engine = DealtKlondike();
  auto play = GamePlay::Instance();
  bool found = false;
  for (auto _ : state) {
    found = play->IsHintAvailable(false);
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(found ? "found" : "none found");
}
BENCHMARK(BM_HintQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
