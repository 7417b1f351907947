// TripeaksTable: what the TriPeaks rules objects share about the table in play: cards and the
// tableau read as plain views for the laws, the difficulty, the game state, the moves the game
// counts, the sounds and the pooled effects.
#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/Zone.h"
#include "engine/Math.h"
#include "rules/common/TableauTops.h"
#include "rules/tripeaks/TripeaksLaws.h"

class CardBehaviour;
class PlayingZone;

namespace TRIPEAKS {

// The waste and the stock are holder A of their zones.
constexpr Enums::IdTransformCard kPile = Enums::IdTransformCard::TransformCards_A;

CardView ViewOf(const CardBehaviour& card);
// A missing card raises "This value was null".
ColumnView ViewOf(const ZoneCardList& column);

// The tableau as the laws see it: the column ids in holder order and their cards.
struct TableauView {
  std::vector<Enums::IdTransformCard> ids;
  std::vector<ColumnView> columns;
};
TableauView ReadTableau(PlayingZone& tableau);

// The waste card, the one a column card is played on; none before the first draw.
std::optional<CardView> WasteView();

using rules::CountMove;
using rules::IsState;
using rules::PlayedMode;
using rules::SetState;
using rules::ShowPooled;

}  // namespace TRIPEAKS
