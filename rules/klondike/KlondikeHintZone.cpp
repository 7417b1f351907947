#include "rules/klondike/KlondikeHintZone.h"

namespace KLONDIKE {

// The stock draw is the variant's own rule, not built yet: a stock tap changes nothing.
void _HintZone::DrawCards(int numberCards) { (void)numberCards; }

void _HintZone::Drawn() {}

HintValueDisplay _HintZone::GetHint() { return {}; }

}  // namespace KLONDIKE
