/*
 * Works on the table through its singletons and tolerates their absence: questions then answer
 * false or None, and actions on them are skipped. BeginDraw leaves the state at Drawing, and
 * nothing here sets it back to Playing.
 */
#include "rules/common/TableauTops.h"

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"

namespace rules {

void UnlockTopOf(Enums::IdTransformCard id) {
  auto tableau = PlayingZone::Instance();
  const auto top = tableau ? tableau->GetTheLastCard(id) : engine::Ref<CardBehaviour>{};
  if (!top) return;
  // Recorded before the flip, because afterwards IsUnlocked would report the new face and undo
  // could not turn the card down again.
  if (auto undo = UndoSystem::Instance()) {
    undo->Record(Enums::Zone::Play, Enums::IdTransformCard::None, top.Get(), top->IsUnlocked(), true, true);
  }
  top->Unlock(true);
}

void UnlockColumnTops() {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  for (int id : tableau->GetTheListIdZones()) UnlockTopOf(static_cast<Enums::IdTransformCard>(id));
}

bool BeginDraw() {
  if (!IsState(Enums::StateGame::Playing)) return false;
  CardBehaviour::CompleteFlights();
  if (!IsState(Enums::StateGame::Playing)) return false;
  SetState(Enums::StateGame::Drawing);
  return true;
}

bool IsState(Enums::StateGame state) {
  auto manager = GameManager::Instance();
  return manager && manager->stateGame == state;
}

void SetState(Enums::StateGame state) {
  if (auto manager = GameManager::Instance()) manager->UpdateState(state);
}

Enums::ModeGame PlayedMode() {
  auto manager = GameManager::Instance();
  // None without a manager; the suit lists answer that mode with no suits.
  return manager ? manager->GetModeGame() : Enums::ModeGame::None;
}

void CountMove() { Contains::Moves(Contains::Moves() + 1); }

void ShowPooled(Enums::PoolType type, engine::Vector3 position) {
  if (auto pool = PoolSystem::Instance()) pool->ShowEffect(type, position);
}

}  // namespace rules
