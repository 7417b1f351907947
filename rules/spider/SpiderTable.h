// SpiderTable: what the Spider rules objects share about the table in play: the tableau read
// as plain card views for the laws, the game state, the moves the game counts and the sounds.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/Zone.h"
#include "rules/common/TableauTops.h"
#include "rules/spider/SpiderLaws.h"

class CardBehaviour;
class PlayingZone;

namespace SPIDER {

CardView ViewOf(const CardBehaviour& card);
// A missing card raises "This value was null".
ColumnView ViewOf(const ZoneCardList& column);

// The tableau as the laws see it: the column ids in holder order and their cards.
struct TableauView {
  std::vector<Enums::IdTransformCard> ids;
  std::vector<ColumnView> columns;
  int IndexOf(Enums::IdTransformCard id) const;
};
TableauView ReadTableau(PlayingZone& tableau);

using rules::CountMove;
using rules::IsState;
using rules::PlayedMode;
using rules::SetState;

}  // namespace SPIDER
