// SPIDER::_HintZone: the Spider stock rules that HintZone forwards to.
#pragma once

#include "core/HintValueDisplay.h"

namespace SPIDER {

class _HintZone {
 public:
  void DrawCards(int numberCards);
  HintValueDisplay GetHint();
};

}  // namespace SPIDER
