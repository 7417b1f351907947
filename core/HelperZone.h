// HelperZone: the drag layer of a play scene. Cards travel under holderTransform while they are
// lifted or carried by a move, so they are drawn over every pile; cardFollows are the cards that
// lay above a lifted card and travel with it, bottom to top, each at most once.
#pragma once

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

class HelperZone : public Singleton<HelperZone> {
 public:
  engine::Ref<engine::Image> cardRenderer;
  engine::Ref<engine::GameObject> holderTransform;
  std::vector<engine::Ref<CardBehaviour>> cardFollows;
  // The column the followers were lifted from: where they go back when no card carries them.
  Enums::IdTransformCard liftedFrom = Enums::IdTransformCard::None;

  engine::Ref<engine::GameObject> GetHolderTransform() const { return holderTransform; }
  void AddCardsFollow(const engine::Ref<CardBehaviour>& card);
  void RemoveCardFollow(const engine::Ref<CardBehaviour>& card);
  int GetCountCards() const { return static_cast<int>(cardFollows.size()); }
  // The followers themselves, live.
  std::vector<engine::Ref<CardBehaviour>>& GetListCards() { return cardFollows; }
  void Clear() {
    cardFollows.clear();
    liftedFrom = Enums::IdTransformCard::None;
  }
};
