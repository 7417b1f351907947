#include "rules/spider/SpiderHintZone.h"

namespace SPIDER {

// The stock draw is the variant's own rule, not built yet: a stock tap changes nothing.
void _HintZone::DrawCards(int numberCards) { (void)numberCards; }

HintValueDisplay _HintZone::GetHint() { return {}; }

}  // namespace SPIDER
