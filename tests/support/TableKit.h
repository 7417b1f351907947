// TableKit: laying cards out by hand on a play scene's table, for tests that need a given pile
// rather than a dealt game.
#pragma once

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/TextMesh.h"
#include "screens/TScoreDisplay.h"
#include "support/GameHarness.h"

namespace testing_support {

// Takes the 13 cards of a suit out of the pool, Ace to King, ready for the variant in play.
inline std::vector<CardBehaviour*> TakeSuit(Enums::CardType suit) {
  std::vector<CardBehaviour*> cards;
  for (const auto& card : PoolSystem::Instance()->GetCardsColor(suit)) {
    card->ResetCards();
    cards.push_back(card.Get());
  }
  return cards;
}

// Puts the card on top of a tableau column, at rest, face up or down, without a tween.
inline void PlaceOnColumn(CardBehaviour& card, Enums::IdTransformCard id, bool faceUp) {
  auto zone = PlayingZone::Instance();
  card.TargetPosition = Helper::GetPositionInThePlayingZone(
      id, Enums::Direction::Down, faceUp, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  card.transform().SetParent(&zone->GetTransformCards(id)->transform);
  card.transform().SetPosition(card.TargetPosition);
  zone->AddTheCard(id, &card);
  if (faceUp) card.Unlock(false);
  card.UpdateReadyToUse(Enums::StateCard::None);
}

// A point on the card's visible upper strip, which a fanned card above it does not cover.
inline engine::Vector3 VisibleStripOf(const CardBehaviour& card) {
  return card.transform().position() + engine::Vector3{0.0f, 0.75f, 0.0f};
}

inline void SetState(Enums::StateGame state) { GameManager::Instance()->UpdateState(state); }

// Puts the card on top of a foundation or of the stock (A) or waste (B), at rest, without a tween.
template <class Z>
inline void PlaceOn(CardBehaviour& card, Enums::IdTransformCard id, bool faceUp) {
  auto zone = Z::Instance();
  card.TargetPosition = zone->GetDefaultPosition(id);
  card.transform().SetParent(&zone->GetTransformCards(id)->transform);
  card.transform().SetPosition(card.TargetPosition);
  zone->AddTheCard(id, &card);
  if (faceUp) card.Unlock(false);
  card.UpdateReadyToUse(Enums::StateCard::None);
}

// Gives the effect pool a score pop-up that shows its text on one text mesh.
inline void AddScorePopupTemplate() {
  PoolItem item;
  item.poolId = Enums::PoolType::TColorText;
  item.poolItem.name = "TColorText";
  item.poolItem.build = [](engine::GameObject& object) {
    auto& mesh = object.AddComponent<engine::TextMesh>();
    object.AddComponent<TScoreDisplay>().meshDisplay = {engine::Ref<engine::TextMesh>(&mesh)};
  };
  PoolSystem::Instance()->poolItems.push_back(item);
}

// The texts of the score pop-ups shown so far, oldest first.
inline std::vector<std::string> ShownPopups(engine::Engine& engine) {
  std::vector<std::string> texts;
  for (TScoreDisplay* popup : engine.FindObjectsOfType<TScoreDisplay>()) {
    if (popup->gameObject().activeSelf() && !popup->meshDisplay.empty() && popup->meshDisplay.front()) {
      texts.push_back(popup->meshDisplay.front()->text);
    }
  }
  return texts;
}

// The pile's cards, bottom first, as plain pointers for comparisons.
inline std::vector<CardBehaviour*> Cards(const std::vector<engine::Ref<CardBehaviour>>& list) {
  std::vector<CardBehaviour*> out;
  for (const auto& card : list) out.push_back(card.Get());
  return out;
}

// A Klondike table to play on: the dealt one (after the start panel, when there is one), or,
// when nothing was dealt, a suit laid out by hand over the seven columns, the top card of each
// face up.
inline void DealOrLayOutKlondikeTable(GameHarness& game) {
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  game.Press("StartGame");
  game.Step(4.0f);
  auto zone = PlayingZone::Instance();
  if (zone->GetTotalCards(Enums::IdTransformCard::TransformCards_A) > 0) return;
  const std::vector<CardBehaviour*> suit = TakeSuit(Enums::CardType::Spade);
  const std::vector<int> columns = zone->GetTheListIdZones();
  for (size_t i = 0; i < suit.size(); ++i) {
    const bool top = i + columns.size() >= suit.size();
    PlaceOnColumn(*suit[i], static_cast<Enums::IdTransformCard>(columns[i % columns.size()]), top);
  }
  Contains::TotalCardsAreUsing = static_cast<int>(suit.size());
}

}  // namespace testing_support
