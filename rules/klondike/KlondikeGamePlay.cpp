#include "rules/klondike/KlondikeGamePlay.h"

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "playscreen/UIBehaviours.h"
#include "rules/common/GamePlayFrame.h"

namespace KLONDIKE {

namespace {

// The level-start panel of the play screen; its start button sets the state.
void ShowStartPanel() {
  if (auto ui = UIBehaviours::Instance(); ui && ui->panelPlay) ui->panelPlay->SetActive(true);
}

}  // namespace

void _GamePlay::InitStart() {
  Reset();
  rules::RunTagged(PreparingGameHandle());
}

void _GamePlay::Reset() { rules::ResetGame(cardsGet); }

void _GamePlay::Init() {
  auto manager = GameManager::Instance();
  rules::TakeSuits(cardsGet, rules::KlondikeSuits(manager ? manager->GetModeGame() : Enums::ModeGame::None));
  rules::PrepareDealtCards(cardsGet);
}

engine::Routine _GamePlay::PreparingGameHandle() { return rules::PreparingPhases(this); }

engine::Routine _GamePlay::StartingGameHandle() { return rules::StartingPhase(this, 0.5f, ShowStartPanel); }

engine::Routine _GamePlay::DrawingGameHandle() { return rules::PlaceholderDeal(cardsGet, 28, &phaseDone); }

engine::Routine _GamePlay::EndPreparingGameHandle() { return rules::EndPhase(this, false); }

void _GamePlay::StopTimingHandle() { rules::StopGame(cardsGet, true); }

bool _GamePlay::IsConditionWining() { return false; }

bool _GamePlay::IsHintAvailable(bool IsShow) {
  return rules::ShowHintIfAny(IsShow, rules::StockHintPicture::FaceWhenUp);
}

}  // namespace KLONDIKE
