#include "rules/tripeaks/TripeaksCardBehaviour.h"

namespace TRIPEAKS {

// The move rules are the variant's own, not built yet: every move is refused, so a tapped card
// flies back to its place.
bool _CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  (void)IsMoving;
  return false;
}

}  // namespace TRIPEAKS
