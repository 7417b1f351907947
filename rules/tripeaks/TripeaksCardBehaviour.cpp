#include "rules/tripeaks/TripeaksCardBehaviour.h"

#include "core/CardBehaviour.h"
#include "core/GamePlay.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "rules/tripeaks/TripeaksLaws.h"
#include "rules/tripeaks/TripeaksPlayingZone.h"
#include "rules/tripeaks/TripeaksTable.h"

namespace TRIPEAKS {

bool _CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  (void)IsMoving;
  auto play = GamePlay::Instance();
  auto tableau = PlayingZone::Instance();
  if (!card || !play || !tableau || !tableau->_TPlayingZone) return false;
  if (!play->cardSaveCache) return false;
  // Only a column's top plays: the waste card, or a card that some inconsistency left face up
  // inside a column, would otherwise leave its pile with the cards on it.
  const Enums::IdTransformCard oldColumn = tableau->GetIdTransform(card);
  if (oldColumn == Enums::IdTransformCard::None || tableau->GetTheLastCard(oldColumn).Get() != card) return false;
  if (!Plays(ViewOf(*card), ViewOf(*play->cardSaveCache), PlayedMode())) return false;
  uint64_t step = 0;
  if (auto undo = UndoSystem::Instance()) {
    undo->Record(Enums::Zone::Play, oldColumn, card, card->IsUnlocked(), false, true);
    step = undo->LastStep();
  }
  tableau->_TPlayingZone->SendToWaste(*card, oldColumn, step);
  CountMove();
  return true;
}

}  // namespace TRIPEAKS
