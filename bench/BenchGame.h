// BenchGame: the game as the benchmarks start it: booted headless on the first scene, or with a
// variant's table dealt at a difficulty and every card at rest (the start asked for directly, as
// the start panel or the new-game dialog would).
#pragma once

#include <memory>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace bench {

inline constexpr float kStep = 1.0f / 60.0f;

inline std::unique_ptr<engine::Engine> BootedGame() {
  auto engine = std::make_unique<engine::Engine>();
  scenes::BootGame(*engine);
  engine->Iterate(kStep);
  return engine;
}

inline std::unique_ptr<engine::Engine> DealtTable(Enums::GameScenes variant, Enums::ModeGame mode, float dealSeconds) {
  auto engine = BootedGame();
  auto manager = GameManager::Instance();
  manager->SetGameType(variant);
  manager->UpdateModeGame(mode);
  engine->LoadScene(Enums::SceneName(variant));
  engine->Iterate(kStep);
  manager->UpdateState(Enums::StateGame::Start);
  const int frames = static_cast<int>(dealSeconds * 60.0f);
  for (int i = 0; i < frames; ++i) engine->Iterate(kStep);
  return engine;
}

}  // namespace bench
