// TRIPEAKS::_PlayingZone: the TriPeaks tableau rules that PlayingZone forwards to: which column
// cards may be tapped, the turning of the column tops, the tableau hint, and what happens when
// a played card lands on the waste: its points and pop-ups, the new column top, and the win
// once the last column is empty.
//
// Taps are taken while earlier plays are still flying, so several arrivals may be pending: the
// win waits until every column is empty and no play is still in the air, and is declared once.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "core/HintValueDisplay.h"
#include "engine/Object.h"

class CardBehaviour;

namespace TRIPEAKS {

class _PlayingZone {
 public:
  void UnlockLastCard();
  void UpdateTheStateCardsInZone();
  void UpdateTheStateCardsInZone(Enums::IdTransformCard id);
  HintValueDisplay GetHint();

  // Sends a played column card to the waste: it is the waste card at once, its flight ends in
  // ArrivePlayed. `step` is the undo step the play opened, which its arrival's records join.
  void SendToWaste(CardBehaviour& card, Enums::IdTransformCard oldColumn, uint64_t step);

  int PlaysInFlight() const { return playsInFlight_; }
  bool IsWinDeclared() const { return winDeclared_; }

 private:
  void ArrivePlayed(engine::Ref<CardBehaviour> card, Enums::IdTransformCard oldColumn, uint64_t step);
  // Turns the column's top face up, with its face-state record appended to the undo step.
  void DeclareWin();

  // Written by tween callbacks, so they live here rather than in a routine's frame.
  int playsInFlight_ = 0;
  bool winDeclared_ = false;
};

}  // namespace TRIPEAKS
