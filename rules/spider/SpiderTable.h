// SpiderTable: what the Spider rules objects share about the table in play: the tableau read
// as plain card views for the laws, the game state, the moves the game counts and the sounds.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/Zone.h"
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

bool IsState(Enums::StateGame state);
void SetState(Enums::StateGame state);

// Every move the budget spends is a move the player's records count.
void CountMove();

void PlaySound(Enums::SoundIndex sound);

}  // namespace SPIDER
