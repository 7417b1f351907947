/*
 * Keeps the cards that follow a drag in the order they were added, ignoring empty handles and
 * cards already listed.
 */
#include "core/HelperZone.h"

#include <algorithm>

#include "core/Zone.h"

void HelperZone::AddCardsFollow(const engine::Ref<CardBehaviour>& card) {
  if (!card) return;
  const bool listed = std::ranges::any_of(
      cardFollows, [&](const engine::Ref<CardBehaviour>& each) { return ZoneLinks::SameCard(each, card); });
  if (!listed) cardFollows.push_back(card);
}

void HelperZone::RemoveCardFollow(const engine::Ref<CardBehaviour>& card) {
  // Removing a card that is not listed changes nothing, and the others keep their order.
  std::erase_if(cardFollows, [&](const engine::Ref<CardBehaviour>& each) { return ZoneLinks::SameCard(each, card); });
}
