#include "rules/klondike/KlondikePlayingZone.h"

#include "rules/common/TableauTops.h"

namespace KLONDIKE {

void _PlayingZone::UnlockLastCard() { rules::UnlockColumnTops(); }

HintValueDisplay _PlayingZone::GetHint() { return {}; }

}  // namespace KLONDIKE
