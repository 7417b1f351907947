// SPIDER::_CardBehaviour: the Spider rules of one card, made by the card the first time it is
// dealt in Spider and kept for as long as the card lives. It handles the card's drag gestures
// and moves a card (with the run of its suit it carries) onto a column whose top is one higher
// in its suit: on a drop the first such column under the card, or an empty one; on a tap the
// first in holder order, or an empty one when the card does not already head its column.
#pragma once

#include <cstdint>

#include "core/Enums.h"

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

 private:
  Enums::IdTransformCard FindTarget(Enums::IdTransformCard from, bool IsMoving) const;
  void RecordMove(Enums::IdTransformCard from);
  void Arrive(Enums::IdTransformCard from, Enums::IdTransformCard to, uint64_t step);
};

}  // namespace SPIDER
