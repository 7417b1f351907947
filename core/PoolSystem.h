// PoolSystem: the persistent owner of every card and every pooled effect of the run. Idle
// cards and idle effects are children of the pool's object (so they survive scene loads), and
// switched off; a deal takes whole suits out of the card pool, switches them on, and gives
// every card back at its end.
#pragma once

#include <map>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

class CardBehaviour;

struct PoolItem {
  Enums::PoolType poolId = Enums::PoolType::PExploise;
  engine::Prefab poolItem;
};

class PoolSystem : public Singleton<PoolSystem> {
 public:
  std::vector<engine::Ref<CardBehaviour>> ItemProperties;
  std::vector<PoolItem> poolItems;
  int Quantity = 0;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> poolArray;

  // Cards.
  void ReturnToPool(CardBehaviour* card);
  void ReturnToPool(const engine::Ref<CardBehaviour>& card) { ReturnToPool(card.Get()); }
  // One suit's 13 cards (one of each value), or with None every pooled card; empty (and the
  // pool unchanged) when the pool cannot give a whole suit.
  std::vector<engine::Ref<CardBehaviour>> GetCardsColor(Enums::CardType type);
  void ClearCards();

  // Effects.
  engine::GameObject* GetFromPool(Enums::PoolType poolId);
  // An effect taken from the pool and switched on at a world position, or under a parent at its
  // centre; null when the pool has none of that kind.
  engine::GameObject* ShowEffect(Enums::PoolType poolId, engine::Vector3 position);
  engine::GameObject* ShowEffect(Enums::PoolType poolId, engine::Transform& parent);
  void ReturnToPool(Enums::PoolType poolId, engine::GameObject& item);

 protected:
  void Awake() override;
};
