/*
 * Records the menu scene in Contains::GamePlayScene and goes there through the loading screen, or
 * directly when there is none; a press while a load is pending changes nothing.
 */
#include "screens/NewGame.h"

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/LoadingBehaviour.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"

void NewGame::StartGame() {
  if (LoadingBehaviour::IsLoadPending()) return;
  SoundSystems::Play(Enums::SoundIndex::button);
  Contains::GamePlayScene = Enums::SceneName(Enums::GameScenes::Menus);
  if (auto loading = LoadingBehaviour::Instance()) {
    loading->ShowLoading(Contains::GamePlayScene, true, false, "");
    return;
  }
  GetEngine().LoadScene(Contains::GamePlayScene);
}
