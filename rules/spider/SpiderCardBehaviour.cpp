#include "rules/spider/SpiderCardBehaviour.h"

namespace SPIDER {

// The move rules are the variant's own, not built yet: every move is refused, so a tapped card
// flies back to its place.
void _CardBehaviour::OnTouchBeginDrag() {}
void _CardBehaviour::OnTouchDrag() {}
void _CardBehaviour::OnTouchEndDrag() {}

bool _CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  (void)IsMoving;
  return false;
}

}  // namespace SPIDER
