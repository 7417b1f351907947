// TRIPEAKS::_CardBehaviour: the TriPeaks rules of one card, made by the card the first time it
// is dealt in TriPeaks and kept for as long as the card lives. TriPeaks is played by taps
// alone: a tapped column top goes to the waste when it plays onto the waste card.
#pragma once

class CardBehaviour;

namespace TRIPEAKS {

class _CardBehaviour {
 public:
  explicit _CardBehaviour(CardBehaviour& owner) : card(&owner) {}

  CardBehaviour* card;

  // True when the card was played; the tap then spends one move.
  bool DoCheckPlayingZone(bool IsMoving);
};

}  // namespace TRIPEAKS
