// KlondikeTable: what the Klondike rules objects and undo share about the table in play: the
// band of the level being played, the waste's layout, the burst effect, and the card-rank
// points of the score bar. Legality itself lives in KlondikeLaws.
#pragma once

#include "core/Enums.h"
#include "engine/Math.h"
#include "rules/common/TableauTops.h"
#include "rules/klondike/KlondikeLaws.h"

class CardBehaviour;

namespace KLONDIKE {

// The band of the stored "LevelTarget". A level whose randomLevel names no band plays as band
// 1 (with a log line), so a draw always turns a card and always ends.
LevelBand CurrentBand();

// Lays the waste out again after a card left it or came back: all but the band's fanned cards
// on the waste holder, the fanned ones from it in the band's direction.
void RelayWaste();

// The points the score bar gives a card of this rank (1..13) on a foundation; 0, with a log
// line, when the play screen has no entry for it.
int RankPoints(int value);

void ShowBurst(engine::Vector3 position);

using rules::IsState;
using rules::PlayedMode;
using rules::SetState;

}  // namespace KLONDIKE
