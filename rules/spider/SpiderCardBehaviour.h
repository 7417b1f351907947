// SPIDER::_CardBehaviour: the Spider rules of one card, made by the card the first time it is
// dealt in Spider and kept for as long as the card lives.
#pragma once

class CardBehaviour;

namespace SPIDER {

class _CardBehaviour {
 public:
  explicit _CardBehaviour(CardBehaviour& owner) : card(&owner) {}

  CardBehaviour* card;

  void OnTouchBeginDrag();
  void OnTouchDrag();
  void OnTouchEndDrag();
  bool DoCheckPlayingZone(bool IsMoving);
};

}  // namespace SPIDER
