/*
 * Turns a button press into a difficulty and a started game. A press counts only while the dialog
 * is in Appear; it then plays the press sound and leads to StartWith. ChooseMode passes StartWith
 * to Close as the closing action, while NewGame calls it at once and then disables the dialog.
 */
#include "screens/DialogNewGame.h"

#include "core/GameManager.h"
#include "core/SoundSystems.h"

namespace {

void PlayPress() { SoundSystems::Play(Enums::SoundIndex::Press); }

void StartWith(Enums::ModeGame mode) {
  auto manager = GameManager::Instance();
  if (!manager) return;
  // The mode is set before the state, so whatever reacts to Start already finds the chosen
  // difficulty.
  manager->UpdateModeGame(mode);
  manager->UpdateState(Enums::StateGame::Start);
}

const char* TitleOf(Enums::GameScenes variant) {
  switch (variant) {
    case Enums::GameScenes::Klondike:
      return "VARLO KLONDIKE";
    case Enums::GameScenes::Spider:
      return "VARLO SPIDER";
    case Enums::GameScenes::Tripeaks:
      return "VARLO TRIPEAKS";
    default:
      return nullptr;
  }
}

}  // namespace

void DialogNewGame::OnTouchEscape() {}

void DialogNewGame::Show() {
  DialogInterface::Show();
  auto manager = GameManager::Instance();
  if (!UITitle || !manager) return;
  // TitleOf gives nullptr for other scenes, and the label then keeps its text.
  if (const char* title = TitleOf(manager->GameType)) UITitle->text = title;
}

void DialogNewGame::EasyMode() { ChooseMode(Enums::ModeGame::Easy); }

void DialogNewGame::MediumMode() { ChooseMode(Enums::ModeGame::Medium); }

void DialogNewGame::HardMode() { ChooseMode(Enums::ModeGame::Hard); }

void DialogNewGame::NewGame() {
  if (dialogState != Enums::DialogState::Appear) return;
  PlayPress();
  const int level = GetEngine().settings().GetInt("Level", 1);
  // The comparison is strict: a stored 15 gives Medium and 16 gives Hard. With nothing stored the
  // level counts as 1, so Medium.
  StartWith(level > kHardFromLevel ? Enums::ModeGame::Hard : Enums::ModeGame::Medium);
  DisableDialog();
}

void DialogNewGame::ChooseMode(Enums::ModeGame mode) {
  if (dialogState != Enums::DialogState::Appear) return;
  PlayPress();
  Close([mode] { StartWith(mode); });
}
