/*
 * Starts the win panel when it is switched on after a won level and runs its three exits, each of
 * which goes on only if TakeExit agrees.
 */
#include "screens/GameOver.h"

#include "core/SoundSystems.h"
#include "playscreen/UIBehaviours.h"

void GameOver::OnEnable() {
  IsReadyToPress = true;
  auto screen = UIBehaviours::Instance();
  if (screen && screen->gameWin) showPanelWin();
}

void GameOver::Start() { instance = engine::Ref<GameOver>(*this); }

void GameOver::OnDisable() { ResetPanel(); }

// The level played is ignored: a win here advances every time, whereas DialogWining stops at
// kLastLevel.
bool GameOver::AdvancesLevel(int) const { return true; }

void GameOver::Next() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (!TakeExit()) return;
  PlayExitMusic();
  StepToNextLevel();
  RestartLevel();
}

void GameOver::Replay() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (!TakeExit()) return;
  PlayExitMusic();
  ReplayOrAskForHearts();
}

void GameOver::Menu() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (!TakeExit()) return;
  PlayExitMusic();
  LeaveForMenu();
}
