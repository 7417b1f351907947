// SPIDER::_PlayingZone: the Spider tableau rules that PlayingZone forwards to.
#pragma once

#include "core/Enums.h"
#include "core/HintValueDisplay.h"

namespace SPIDER {

class _PlayingZone {
 public:
  void UnlockLastCard();
  void UpdateTheStateCardsInZone();
  void UpdateTheStateCardsInZone(Enums::IdTransformCard id);
  bool DoCompletedAListCards(Enums::IdTransformCard id);
  HintValueDisplay GetHint();
};

}  // namespace SPIDER
