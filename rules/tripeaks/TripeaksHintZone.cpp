#include "rules/tripeaks/TripeaksHintZone.h"

namespace TRIPEAKS {

// The stock draw is the variant's own rule, not built yet: a stock tap changes nothing.
void _HintZone::DrawCards(int numberCards) { (void)numberCards; }

HintValueDisplay _HintZone::GetHint() { return {}; }

}  // namespace TRIPEAKS
