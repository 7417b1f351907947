// TableKit: laying cards out by hand on a play scene's table, for tests that need a given pile
// rather than a dealt game.
#pragma once

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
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

}  // namespace testing_support
