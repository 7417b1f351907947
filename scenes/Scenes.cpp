/*
 * Registers five scene builders under their enum names, boots the first scene, and opens a scene
 * by name with its game type set. BootGame registers before it boots, so the names are known by
 * the time a scene is asked for.
 */
#include "scenes/Scenes.h"

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "rules/common/GamePlayFrame.h"
#include "scenes/Assets.h"
#include "ui/UiKit.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  ui::SetPictureSource([](const char* name) { return Assets::Art().Get(name); });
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

void DrawTitleAhead() {
  // What the title's first frame shows; the rest of the art is drawn when first shown.
  Assets::MakeArtAhead({"felt", "title_glow", "title_fan", "button_play", "mascot"});
}

bool OpenByName(engine::Engine& engine, const std::string& scene) {
  // A failed load returns here, before the stored scene name or the game type is touched.
  if (!engine.LoadScene(scene)) return false;
  Contains::GamePlayScene = scene;
  // Turns the name back into its enum value by trying 0 up to Tripeaks; a value numbered above
  // Tripeaks would never be matched.
  for (int i = 0; i <= ToInt(Enums::GameScenes::Tripeaks); ++i) {
    const auto variant = static_cast<Enums::GameScenes>(i);
    if (Enums::SceneName(variant) != scene) continue;
    if (auto manager = GameManager::Instance()) manager->SetGameType(variant);
  }
  if (scene == Enums::SceneName(Enums::GameScenes::Spider) || scene == Enums::SceneName(Enums::GameScenes::Tripeaks)) {
    rules::DealNextGameWithoutAsking();
  }
  return true;
}

}  // namespace scenes
