// SPIDER::_HintZone: the Spider stock that HintZone forwards to. A tap on the stock deals a
// row: its top card to the first column, the next to the second, and so on, up to 8 cards,
// face down in flight and turned on arrival. A row cannot be undone, nor anything before it.
#pragma once

#include "core/HintValueDisplay.h"
#include "engine/Routine.h"

namespace SPIDER {

class _HintZone {
 public:
  void DrawCards(int numberCards);
  engine::Routine _DrawCards(int numberCards);
  HintValueDisplay GetHint();
};

}  // namespace SPIDER
