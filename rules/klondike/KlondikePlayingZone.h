// KLONDIKE::_PlayingZone: the Klondike rules of the tableau as a whole: turning every column's
// top card face up after a deal or a move, and finding a tableau move for the hint booster.
// Every face-up tableau card may be lifted with the cards above it; nothing marks runs.
#pragma once

#include "core/Enums.h"
#include "core/HintValueDisplay.h"

namespace KLONDIKE {

class _PlayingZone {
 public:
  // Each column's top card turns face up; its face before the turn joins the newest undo step
  // (none right after the deal), so that undoing the move turns it down again.
  void UnlockLastCard();
  // The first move in column order: a column's top card to a foundation, then the head of its
  // face-up run onto another column. A pure query: it moves and marks nothing.
  HintValueDisplay GetHint();
};

}  // namespace KLONDIKE
