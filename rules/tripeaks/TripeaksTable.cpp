#include "rules/tripeaks/TripeaksTable.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/SoundSystems.h"

namespace TRIPEAKS {

CardView ViewOf(const CardBehaviour& card) { return {card.GetTypeCards(), card.GetValue(), card.IsUnlocked()}; }

ColumnView ViewOf(const ZoneCardList& column) {
  ColumnView view;
  view.reserve(column.size());
  for (const auto& card : column) {
    if (!card) throw std::runtime_error(Contains::NullExceptions);
    view.push_back(ViewOf(*card));
  }
  return view;
}

TableauView ReadTableau(PlayingZone& tableau) {
  TableauView view;
  for (int each : tableau.GetTheListIdZones()) {
    const auto id = static_cast<Enums::IdTransformCard>(each);
    view.ids.push_back(id);
    view.columns.push_back(ViewOf(tableau.GetTheListCards(id)));
  }
  return view;
}

std::optional<CardView> WasteView() {
  auto play = GamePlay::Instance();
  if (!play || !play->cardSaveCache) return std::nullopt;
  return ViewOf(*play->cardSaveCache);
}

Enums::ModeGame PlayedMode() {
  auto manager = GameManager::Instance();
  return manager ? manager->GetModeGame() : Enums::ModeGame::None;
}

bool IsState(Enums::StateGame state) {
  auto manager = GameManager::Instance();
  return manager && manager->stateGame == state;
}

void SetState(Enums::StateGame state) {
  if (auto manager = GameManager::Instance()) manager->UpdateState(state);
}

void CountMove() { Contains::Moves(Contains::Moves() + 1); }

void PlaySound(Enums::SoundIndex sound) {
  if (auto sounds = SoundSystems::Instance()) sounds->PlaySound(sound);
}

void ShowPooled(Enums::PoolType type, engine::Vector3 position) {
  auto pool = PoolSystem::Instance();
  engine::GameObject* effect = pool ? pool->GetFromPool(type) : nullptr;
  if (!effect) return;
  effect->transform.SetPosition(position);
  effect->SetActive(true);
}

}  // namespace TRIPEAKS
