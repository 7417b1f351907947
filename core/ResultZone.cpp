/*
 * Counts the zone as full once column A reaches Contains::TotalCardsAreUsing.
 */
#include "core/ResultZone.h"

#include "core/Contains.h"

bool ResultZone::IsFullCards() const {
  return GetTotalCards(Enums::IdTransformCard::TransformCards_A) >= Contains::TotalCardsAreUsing;
}
