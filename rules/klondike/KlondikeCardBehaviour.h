// KLONDIKE::_CardBehaviour: the Klondike rules of one card, made by the card the first time it is
// dealt in Klondike and kept for as long as the card lives.
#pragma once

class CardBehaviour;

namespace KLONDIKE {

class _CardBehaviour {
 public:
  explicit _CardBehaviour(CardBehaviour& owner) : card(&owner) {}

  CardBehaviour* card;

  void OnTouchBeginDrag();
  void OnTouchDrag();
  void OnTouchEndDrag();
  bool DoCheckPlayingZone(bool IsMoving);
};

}  // namespace KLONDIKE
