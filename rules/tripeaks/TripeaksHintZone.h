// TRIPEAKS::_HintZone: the Tripeaks stock rules that HintZone forwards to.
#pragma once

#include "core/HintValueDisplay.h"

namespace TRIPEAKS {

class _HintZone {
 public:
  void DrawCards(int numberCards);
  HintValueDisplay GetHint();
};

}  // namespace TRIPEAKS
