/*
 * Ties scene names to the functions that build them, then opens the first scene, whose builder and
 * name go straight to the engine instead of through the table.
 */
#include "scenes/Scenes.h"

#include "core/Enums.h"
#include "engine/Engine.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  // Play is the title screen; the card tables have names of their own.
  engine.RegisterScene(Enums::SceneName(Enums::GameScenes::Play), BuildTitleScene);
  engine.RegisterScene(Enums::SceneName(Enums::GameScenes::Menus), BuildMenuScene);
  engine.RegisterScene(Enums::SceneName(Enums::GameScenes::Klondike), BuildKlondikeScene);
  engine.RegisterScene(Enums::SceneName(Enums::GameScenes::Spider), BuildSpiderScene);
  engine.RegisterScene(Enums::SceneName(Enums::GameScenes::Tripeaks), BuildTripeaksScene);
}

void BootGame(engine::Engine& engine) {
  RegisterScenes(engine);
  engine.BootFirstScene(BuildFirstScene, kFirstSceneName);
}

}  // namespace scenes
