#include "core/GameInit.h"

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/LoadingBehaviour.h"
#include "engine/Engine.h"

void GameInit::Start() {
  engine::Time& time = GetEngine().time;
  time.targetFrameRate = 60;
  time.multiTouchEnabled = false;
  Contains::GamePlayScene = Enums::SceneName(Enums::GameScenes::Play);
  LoadingBehaviour::Instance()->ShowLoading(Contains::GamePlayScene, true, false, "");
}
