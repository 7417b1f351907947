#include "rules/tripeaks/TripeaksGamePlay.h"

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/PlayingZone.h"
#include "rules/common/GamePlayFrame.h"
#include "screens/DialogSystem.h"

namespace TRIPEAKS {

void _GamePlay::InitStart() {
  Reset();
  rules::RunTagged(PreparingGameHandle());
}

void _GamePlay::Reset() { rules::ResetGame(cardsGet); }

void _GamePlay::Init() {
  auto manager = GameManager::Instance();
  rules::TakeSuits(cardsGet, rules::SpiderSuits(manager ? manager->GetModeGame() : Enums::ModeGame::None));
  rules::PrepareDealtCards(cardsGet);
}

engine::Routine _GamePlay::PreparingGameHandle() { return rules::PreparingPhases(this); }

namespace {

// The difficulty chosen in the new-game dialog decides the suits dealt; its buttons set Start.
void ShowNewGameDialog() {
  if (auto dialogs = DialogSystem::Instance()) dialogs->ShowDialogNewGame();
}

}  // namespace

engine::Routine _GamePlay::StartingGameHandle() { return rules::StartingPhase(this, 1.5f, ShowNewGameDialog); }

engine::Routine _GamePlay::DrawingGameHandle() { return rules::PlaceholderDeal(cardsGet, 56); }

engine::Routine _GamePlay::EndPreparingGameHandle() { return rules::EndPhase(this, true); }

void _GamePlay::StopTimingHandle() { rules::StopGame(cardsGet, false); }

bool _GamePlay::IsConditionWining() {
  auto zone = PlayingZone::Instance();
  return zone && zone->IsEmptyAllCards();
}

bool _GamePlay::IsHintAvailable(bool IsShow) {
  return rules::ShowHintIfAny(IsShow, rules::StockHintPicture::AlwaysBack);
}

}  // namespace TRIPEAKS
