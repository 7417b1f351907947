// ResultZone: the result piles: Klondike's foundations, Spider's single pile of completed runs,
// TriPeaks' waste. Everything but the Spider win test comes from Zone<T>.
#pragma once

#include "core/Zone.h"

class ResultZone : public Zone<ResultZone> {
 public:
  // Spider's win test: pile A holds every card dealt.
  bool IsFullCards() const;
};
