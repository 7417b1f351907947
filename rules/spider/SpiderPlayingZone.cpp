#include "rules/spider/SpiderPlayingZone.h"

#include "rules/common/TableauTops.h"

namespace SPIDER {

void _PlayingZone::UnlockLastCard() { rules::UnlockColumnTops(); }

// Which cards may be picked up is the variant's move rule, not built yet: every face-up card
// stays usable.
void _PlayingZone::UpdateTheStateCardsInZone() {}
void _PlayingZone::UpdateTheStateCardsInZone(Enums::IdTransformCard id) { (void)id; }

bool _PlayingZone::DoCompletedAListCards(Enums::IdTransformCard id) {
  (void)id;
  return false;
}

HintValueDisplay _PlayingZone::GetHint() { return {}; }

}  // namespace SPIDER
