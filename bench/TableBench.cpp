#include <benchmark/benchmark.h>

#include <memory>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<engine::Engine> BootedGame() {
  auto engine = std::make_unique<engine::Engine>();
  scenes::BootGame(*engine);
  engine->Iterate(kStep);
  return engine;
}

// Rebuilding the deck: 416 cards destroyed and made again from the card template.
void BM_InitCards(benchmark::State& state) {
  auto engine = BootedGame();
  auto manager = GameManager::Instance();
  for (auto _ : state) {
    manager->InitCards();
    engine->Iterate(kStep);  // frees the cards destroyed by the rebuild
  }
  state.counters["cards"] = static_cast<double>(PoolSystem::Instance()->ItemProperties.size());
}
BENCHMARK(BM_InitCards)->Unit(benchmark::kMillisecond);

// One frame of a Klondike table after its deal, with every card at rest.
void BM_IdleTableFrame(benchmark::State& state) {
  auto engine = BootedGame();
  auto manager = GameManager::Instance();
  manager->SetGameType(Enums::GameScenes::Klondike);
  manager->ModeGame = Enums::ModeGame::Hard;
  engine->LoadScene(Enums::SceneName(Enums::GameScenes::Klondike));
  engine->Iterate(kStep);
  manager->UpdateState(Enums::StateGame::Start);
  for (int i = 0; i < 60 * 6; ++i) engine->Iterate(kStep);
  for (auto _ : state) engine->Iterate(kStep);
  state.counters["dealt"] = Contains::TotalCardsAreUsing;
}
BENCHMARK(BM_IdleTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
