/*
 * Turns up the column tops and searches the tableau for a hint. GetHint() walks the columns once
 * and, for each, asks FoundationHint() about the top card and then ColumnHint() about the head of
 * the face-up run. Both helpers return an empty hint when nothing fits, and the caller tells this
 * by its cardDisplay.
 */
#include "rules/klondike/KlondikePlayingZone.h"

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "rules/klondike/KlondikeLaws.h"
#include "rules/klondike/KlondikeTable.h"

namespace KLONDIKE {

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

// The card must not be empty; GetHint() checks that first. Foundations are tried in holder order,
// so an Ace is shown on the first empty one.
HintValueDisplay FoundationHint(const CardRef& card) {
  auto foundations = ResultZone::Instance();
  if (!foundations) return {};
  for (int each : foundations->GetTheListIdZones()) {
    const Id id = static_cast<Id>(each);
    const CardRef top = foundations->GetTheLastCard(id);
    if (!FitsOnFoundation(card->GetTypeCards(), card->GetValue(), top ? top->GetTypeCards() : Enums::CardType::None,
                          top ? top->GetValue() : 0)) {
      continue;
    }
    if (top) return {card, top->TargetPosition};
    return {card,
            Helper::GetPositionInTheResultZone(id, Enums::Direction::None, true, Contains::DistanceSortUnlockedCards,
                                               Contains::DistanceSortLockedCards)};
  }
  return {};
}

// The run's head H of column `from` onto another column; a King already heading its column is
// not sent to an empty one.
HintValueDisplay ColumnHint(PlayingZone& tableau, Id from, const CardRef& head, bool headIsBottom) {
  for (int each : tableau.GetTheListIdZones()) {
    const Id id = static_cast<Id>(each);
    if (id == from) continue;
    const CardRef top = tableau.GetTheLastCard(id);
    // Without the headIsBottom test a King at the bottom of its column would be hinted from one
    // empty column to the next for ever, gaining nothing. A King with cards under it may still go
    // to an empty column.
    const bool fits = top ? top->IsUnlocked() && FitsOnColumn(head->GetTypeCards(), head->GetValue(),
                                                              top->GetTypeCards(), top->GetValue(), PlayedMode())
                          : !headIsBottom && FitsOnColumn(head->GetTypeCards(), head->GetValue(), Enums::CardType::None,
                                                          0, PlayedMode());
    if (!fits) continue;
    return {head, Helper::GetPositionInThePlayingZone(id, Enums::Direction::Down, head->IsUnlocked(),
                                                      Contains::DistanceSortUnlockedCards,
                                                      Contains::DistanceSortLockedCards)};
  }
  return {};
}

}  // namespace

void _PlayingZone::UnlockLastCard() { rules::UnlockColumnTops(); }

HintValueDisplay _PlayingZone::GetHint() {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return {};
  // A column is finished before the next is looked at, so a run move from the first column comes
  // before a foundation move from the second.
  for (int each : tableau->GetTheListIdZones()) {
    const Id id = static_cast<Id>(each);
    const std::vector<CardRef> column = tableau->GetTheListCards(id);
    if (column.empty() || !column.back()) continue;
    if (column.back()->IsUnlocked()) {
      if (HintValueDisplay found = FoundationHint(column.back()); found.cardDisplay) return found;
    }
    for (size_t i = 0; i < column.size(); ++i) {
      const CardRef& card = column[i];
      // Face-down cards are passed over, and so are cards whose state is not None.
      if (!card || !card->IsUnlocked() || card->GetStateCard() != Enums::StateCard::None) continue;
      if (HintValueDisplay found = ColumnHint(*tableau, id, card, i == 0); found.cardDisplay) return found;
      // Only the first card that qualifies is tried: of a face-up 9, 8, 7 the 9 is tested, and the
      // 8 is not tried if the 9 has no place.
      break;
    }
  }
  return {};
}

}  // namespace KLONDIKE
