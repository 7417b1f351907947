// KLONDIKE::_HintZone: the Klondike stock rules that HintZone forwards to.
#pragma once

#include "core/HintValueDisplay.h"

namespace KLONDIKE {

class _HintZone {
 public:
  void DrawCards(int numberCards);
  void Drawn();
  HintValueDisplay GetHint();
};

}  // namespace KLONDIKE
