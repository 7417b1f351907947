// TRIPEAKS::_PlayingZone: the Tripeaks tableau rules that PlayingZone forwards to.
#pragma once

#include "core/Enums.h"
#include "core/HintValueDisplay.h"

namespace TRIPEAKS {

class _PlayingZone {
 public:
  void UnlockLastCard();
  void UpdateTheStateCardsInZone();
  void UpdateTheStateCardsInZone(Enums::IdTransformCard id);
  HintValueDisplay GetHint();
};

}  // namespace TRIPEAKS
