// TRIPEAKS::_HintZone: the TriPeaks stock rules that HintZone forwards to. A stock tap turns one
// card onto the waste, where it becomes the card to play on; the stock is never refilled. The
// hint booster asks it for the stock's top card when the tableau has no play.
#pragma once

#include "core/HintValueDisplay.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace TRIPEAKS {

class _HintZone {
 public:
  engine::Ref<CardBehaviour> cardCache;
  // Set when the draw under way may end. It lives here, not in the draw routine, because a
  // flip's callback may write it after a teardown has ended the routine.
  bool isDrawReady = true;

  void DrawCards(int numberCards);
  engine::Routine _DrawCards(int numberCards);
  HintValueDisplay GetHint();

 private:
  void SendToWaste(CardBehaviour& card);
  bool DrawnCardSettled() const;
};

}  // namespace TRIPEAKS
