// TableauTops: turns the top card of every tableau column face up, the way a deal ends.
#pragma once

namespace rules {

void UnlockColumnTops();

}  // namespace rules
