// RouteBench: the two costs of the main road that a player waits on: the scene change from the
// menu to a dealt Klondike level (the whole load: the old scene torn down, the play scene built
// and started, the start panel pressed and the deal played out), and one idle frame of the menu
// with its 114 level buttons, as logic only and drawn by the software renderer at 540 x 960.
//
// [SECTION] Setup     a booted game on the menu
// [SECTION] Benches   menu to dealt level, idle menu frame, drawn menu frame
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kDealFrames = 60 * 10;

// [SECTION] Setup

void Frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Iterate(kStep);
}

std::unique_ptr<engine::Engine> GameOnTheMenu() {
  auto engine = std::make_unique<engine::Engine>();
  scenes::BootGame(*engine);
  Frames(*engine, 2);
  engine->LoadScene(Enums::SceneName(Enums::GameScenes::Menus));
  Frames(*engine, 2);
  return engine;
}

bool Press(engine::Engine& engine, const std::string& name) {
  for (const engine::ButtonInfo& button : engine::ListButtons(engine)) {
    if (button.name != name) continue;
    engine::Presentation::Of(engine).input().Tap(button.rect.Center());
    engine.Iterate(kStep);
    return true;
  }
  return false;
}

bool IsPlaying() {
  auto manager = GameManager::Instance();
  return manager && manager->stateGame == Enums::StateGame::Playing;
}

// [SECTION] Benches

// From the press of level 1 on the map to the last card of the deal at rest.
void BM_MenuToDealtKlondikeLevel(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = GameOnTheMenu();
  for (auto _ : state) {
    if (!Press(*engine, "1")) {
      state.SkipWithError("no level button 1 on the map");
      return;
    }
    Frames(*engine, 60);  // the start panel's wait
    if (!Press(*engine, "StartGame")) {
      state.SkipWithError("no start panel on the level");
      return;
    }
    for (int i = 0; i < kDealFrames && !IsPlaying(); ++i) engine->Iterate(kStep);
    if (!IsPlaying()) {
      state.SkipWithError("the deal never ended");
      return;
    }
    state.PauseTiming();
    // Back to the menu as the result panel's Menu leaves (the cards back in the pool), without
    // the exit question and its heart, for the next round.
    auto manager = GameManager::Instance();
    manager->UpdateState(Enums::StateGame::None);
    if (auto play = GamePlay::Instance()) play->StopTimingHandle();
    manager->InitCards();
    engine->LoadScene(Enums::SceneName(Enums::GameScenes::Menus));
    Frames(*engine, 2);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuToDealtKlondikeLevel)->Unit(benchmark::kMillisecond);

void BM_MenuIdleFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = GameOnTheMenu();
  Frames(*engine, 60);
  for (auto _ : state) engine->Iterate(kStep);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn: the window is told its contents were lost, so every frame is drawn as
// one that changed would be.
void BM_MenuIdleFrameDrawn(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = GameOnTheMenu();
  engine::sdl::PlatformOptions output;
  output.headless = true;
  output.headlessWidth = 540;
  output.headlessHeight = 960;
  engine::sdl::SdlPlatform platform(output);
  Frames(*engine, 60);
  for (auto _ : state) {
    engine->Iterate(kStep);
    platform.Invalidate();
    platform.Render(*engine);
  }
}
BENCHMARK(BM_MenuIdleFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
