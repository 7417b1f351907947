// KLONDIKE::_HintZone: the Klondike rules of the stock (holder TransformCards_A of HintZone) and
// the waste (TransformCards_B): a stock tap turns the level band's one, two or three cards onto
// the waste, or turns an empty stock's waste back over; the shuffle booster turns the waste
// back at once; and the hint booster asks it for a waste move or the stock itself.
#pragma once

#include <cstdint>

#include "core/HintValueDisplay.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace KLONDIKE {

class _HintZone {
 public:
  engine::Ref<CardBehaviour> cardCache;
  engine::Ref<CardBehaviour> cardCache1;
  engine::Ref<CardBehaviour> cardCache2;
  // Set when the draw under way may end. It lives here, not in the draw routine, because a
  // flip's callback may write it after a teardown has ended the routine.
  bool isDrawReady = true;
  // Counts the draws, so that a flip's callback tells whose first card it turned.
  uint64_t drawSerial = 0;

  void DrawCards(int numberCards);
  engine::Routine _DrawCards(int numberCards);
  void Drawn();
  HintValueDisplay GetHint();

 private:
  void TurnCard(CardBehaviour& card, int index, int bandNumber);
  void TurnWasteOver();
  bool FirstCardSettled() const;
};

}  // namespace KLONDIKE
