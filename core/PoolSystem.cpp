#include "core/PoolSystem.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/ReturnToPools.h"
#include "engine/Transform.h"

namespace {

constexpr std::size_t kCardsPerSuit = 13;

bool Holds(const std::vector<engine::Ref<CardBehaviour>>& cards, const engine::Ref<CardBehaviour>& card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

bool HoldsValue(const std::vector<engine::Ref<CardBehaviour>>& cards, int value) {
  return std::any_of(cards.begin(), cards.end(),
                     [value](const engine::Ref<CardBehaviour>& card) { return card->GetValue() == value; });
}

// Lists an idle effect once. Entries whose object died elsewhere (an effect that went down with
// the scene it was parented into) are dropped on the way.
void AddIdle(std::vector<engine::Ref<engine::GameObject>>& idle, engine::GameObject& item) {
  std::erase_if(idle, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
  if (std::find(idle.begin(), idle.end(), &item) != idle.end()) return;
  idle.emplace_back(item);
}

}  // namespace

// [SECTION] Cards

void PoolSystem::ReturnToPool(CardBehaviour* card) {
  if (card == nullptr || !card->IsAlive() || !card->gameObject().IsAlive()) return;
  std::erase_if(ItemProperties, [card](const engine::Ref<CardBehaviour>& listed) { return listed == card; });
  engine::Transform& cardTransform = card->transform();
  cardTransform.SetParent(&transform(), false);
  // The move is refused for a card whose object is being destroyed: such a card is not pooled.
  if (cardTransform.parent() != &transform()) return;
  cardTransform.localPosition = Contains::Vector3Null;
  // Switched off, an idle card costs nothing in the frame's walks or in the draw; a deal
  // switches it on again.
  card->gameObject().SetActive(false);
  ItemProperties.emplace_back(card);
}

std::vector<engine::Ref<CardBehaviour>> PoolSystem::GetCardsColor(Enums::CardType type) {
  std::vector<engine::Ref<CardBehaviour>> result;
  for (const engine::Ref<CardBehaviour>& listed : ItemProperties) {
    if (type != Enums::CardType::None && result.size() >= kCardsPerSuit) break;
    if (!listed) continue;
    if (type == Enums::CardType::None) {
      result.push_back(listed);
      continue;
    }
    if (listed->GetTypeCards() != type || HoldsValue(result, listed->GetValue())) continue;
    result.push_back(listed);
  }
  if (result.size() < kCardsPerSuit) return {};
  if (type == Enums::CardType::None) {
    ItemProperties.clear();
  } else {
    std::erase_if(ItemProperties,
                  [&result](const engine::Ref<CardBehaviour>& listed) { return Holds(result, listed); });
  }
  // A card handed out is in use from now on, wherever its taker puts it.
  for (const engine::Ref<CardBehaviour>& card : result) card->EnableCards();
  return result;
}

void PoolSystem::ClearCards() {
  // Taken out first: a card's switch-off step may call back into the pool while it dies.
  const std::vector<engine::Ref<CardBehaviour>> cards = std::move(ItemProperties);
  ItemProperties.clear();
  for (const engine::Ref<CardBehaviour>& card : cards) {
    if (card) GetEngine().Destroy(card->gameObject());
  }
}

// [SECTION] Effects

void PoolSystem::Awake() {
  Singleton<PoolSystem>::Awake();
  if (!IsAlive()) return;
  for (const PoolItem& item : poolItems) {
    auto& idle = poolArray[ToInt(item.poolId)];
    for (int i = 0; i < Quantity; ++i) {
      engine::GameObject& copy = GetEngine().Instantiate(item.poolItem, &transform());
      copy.name = item.poolItem.name;
      // Parked before it goes off, so a copy of an active template does not hand itself back
      // from its own switch-off as well.
      if (auto* returner = copy.GetComponent<ReturnToPools>()) returner->MarkReturned();
      copy.SetActive(false);
      AddIdle(idle, copy);
    }
  }
}

engine::GameObject* PoolSystem::GetFromPool(Enums::PoolType poolId) {
  auto found = poolArray.find(ToInt(poolId));
  if (found != poolArray.end()) {
    auto& idle = found->second;
    while (!idle.empty()) {
      const engine::Ref<engine::GameObject> first = idle.front();
      idle.erase(idle.begin());
      if (first) return first.Get();
    }
  }
  for (const PoolItem& item : poolItems) {
    if (item.poolId == poolId) return &GetEngine().Instantiate(item.poolItem);
  }
  return nullptr;
}

engine::GameObject* PoolSystem::ShowEffect(Enums::PoolType poolId, engine::Vector3 position) {
  engine::GameObject* effect = GetFromPool(poolId);
  if (!effect) return nullptr;
  effect->transform.SetPosition(position);
  effect->SetActive(true);
  return effect;
}

engine::GameObject* PoolSystem::ShowEffect(Enums::PoolType poolId, engine::Transform& parent) {
  engine::GameObject* effect = GetFromPool(poolId);
  if (!effect) return nullptr;
  effect->transform.SetParent(&parent, true);
  effect->transform.localPosition = {0.0f, 0.0f, 0.0f};
  effect->SetActive(true);
  return effect;
}

void PoolSystem::ReturnToPool(Enums::PoolType poolId, engine::GameObject& item) {
  if (!item.IsAlive()) return;
  if (auto* returner = item.GetComponent<ReturnToPools>()) returner->MarkReturned();
  item.SetActive(false);
  item.transform.SetParent(&transform());
  // Refused for an object being destroyed: it is not listed.
  if (item.transform.parent() != &transform()) return;
  AddIdle(poolArray[ToInt(poolId)], item);
}
