/*
 * Runs the start-up steps of the game in a fixed order, ending with the move to the play scene.
 */
#include "core/GameInit.h"

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/LoadingBehaviour.h"
#include "core/PlayerData.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"

void GameInit::Start() {
  if (auto sound = SoundSystems::Instance()) sound->PlayerMusic(Enums::MusicIndex::Background_I, true, true);
  PlayerData::Load();
  engine::Time& time = GetEngine().time;
  time.targetFrameRate = 60;
  time.multiTouchEnabled = false;
  // The name is stored in Contains first, because the loading call below reads it from there.
  Contains::GamePlayScene = Enums::SceneName(Enums::GameScenes::Play);
  LoadingBehaviour::Instance()->ShowLoading(Contains::GamePlayScene, true, false, "");
}
