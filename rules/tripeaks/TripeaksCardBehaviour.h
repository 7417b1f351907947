// TRIPEAKS::_CardBehaviour: the Tripeaks rules of one card, made by the card the first time it is
// dealt in Tripeaks and kept for as long as the card lives.
#pragma once

class CardBehaviour;

namespace TRIPEAKS {

class _CardBehaviour {
 public:
  explicit _CardBehaviour(CardBehaviour& owner) : card(&owner) {}

  CardBehaviour* card;

  bool DoCheckPlayingZone(bool IsMoving);
};

}  // namespace TRIPEAKS
