// UIBehaviours: the level-start panel's start button.
#include "core/GameManager.h"
#include "core/SoundSystems.h"
#include "playscreen/UIBehaviours.h"

namespace {

void PlaySound(Enums::SoundIndex sound) {
  if (auto sounds = SoundSystems::Instance()) sounds->PlaySound(sound);
}

}  // namespace

void UIBehaviours::StartGame() {
  PlaySound(Enums::SoundIndex::button);
  // Without a heart the level cannot start: the heart panel offers some, the start panel stays.
  if (heart <= 0) {
    if (panelAddHeart) panelAddHeart->SetActive(true);
    return;
  }
  PlaySound(Enums::SoundIndex::Press);
  randomLevel = GetEngine().random.Range(1, 4);
  auto manager = GameManager::Instance();
  if (manager) {
    manager->UpdateModeGame(Level() > 57 ? Enums::ModeGame::Hard : Enums::ModeGame::Medium);
    manager->UpdateState(Enums::StateGame::Start);
  }
  if (panelPlay) panelPlay->SetActive(false);
}
