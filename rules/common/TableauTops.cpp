#include "rules/common/TableauTops.h"

#include "core/CardBehaviour.h"
#include "core/PlayingZone.h"

namespace rules {

void UnlockColumnTops() {
  auto zone = PlayingZone::Instance();
  if (!zone) return;
  for (int id : zone->GetTheListIdZones()) {
    auto top = zone->GetTheLastCard(static_cast<Enums::IdTransformCard>(id));
    if (top && !top->IsUnlocked()) top->Unlock(true);
  }
}

}  // namespace rules
