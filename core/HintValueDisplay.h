// HintValueDisplay: one hint: the card to move (empty: no hint) and where it would go.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

class CardBehaviour;

struct HintValueDisplay {
  engine::Ref<CardBehaviour> cardDisplay;
  engine::Vector3 positionTarget;
};
