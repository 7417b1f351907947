// KLONDIKE::_PlayingZone: the Klondike tableau rules that PlayingZone forwards to.
#pragma once

#include "core/Enums.h"
#include "core/HintValueDisplay.h"

namespace KLONDIKE {

class _PlayingZone {
 public:
  void UnlockLastCard();
  HintValueDisplay GetHint();
};

}  // namespace KLONDIKE
