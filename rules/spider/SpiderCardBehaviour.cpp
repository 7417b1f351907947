/*
 * Turns drags and taps on one card into moves between tableau columns. When a drag ends,
 * DoCheckPlayingZone looks for a target and the card flies back if there is none; a tap is judged
 * by the same method with IsMoving false. An accepted move is recorded for undo, taken out of its
 * old column, launched, and listed in the new column at once, while Arrive finishes the work when
 * the flight lands.
 */
#include "rules/spider/SpiderCardBehaviour.h"

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintDisplay.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "rules/spider/SpiderLaws.h"
#include "rules/spider/SpiderTable.h"

// [SECTION] Drag gestures
// [SECTION] Where a card goes
// [SECTION] Arrival

namespace SPIDER {

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

bool IsHeld(Enums::StateTouch state) {
  return state == Enums::StateTouch::BeginDrag || state == Enums::StateTouch::Drag;
}

}  // namespace

// [SECTION] Drag gestures

// The move is spent when the drag starts, whether or not the drop then takes the card.
void _CardBehaviour::OnTouchBeginDrag() {
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  // A card that is already held is left alone, so a second begin spends no second move.
  if (card->stateTouched != Enums::StateTouch::None) return;
  if (auto ui = UIBehaviours::Instance()) ui->UpdateMove(1, false);
  CountMove();
  card->stateTouched = Enums::StateTouch::BeginDrag;
  card->BeginFollow();
}

void _CardBehaviour::OnTouchDrag() {
  if (!IsHeld(card->stateTouched)) return;
  card->stateTouched = Enums::StateTouch::Drag;
  card->Follow();
}

void _CardBehaviour::OnTouchEndDrag() {
  if (!IsHeld(card->stateTouched)) return;
  // Reset before the drop is judged, because OnTouchBeginDrag refuses a card whose state is not
  // None, whatever came of the last drop.
  card->stateTouched = Enums::StateTouch::None;
  if (DoCheckPlayingZone(true)) return;
  card->FlyBack();
}

// [SECTION] Where a card goes

bool _CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return false;
  const Id from = tableau->GetIdTransform(card);
  if (from == Id::None) return false;
  const Id to = FindTarget(from, IsMoving);
  if (to == Id::None) return false;

  RecordMove(from);
  auto undo = UndoSystem::Instance();
  const uint64_t step = undo ? undo->LastStep() : 0;
  tableau->RemoveTheCard(from, card);
  card->TargetPosition = Helper::GetPositionInThePlayingZone(
      to, Enums::Direction::Down, true, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  // The callback may run long after this method has returned, so it holds the ids and the step by
  // value and tests the card again before using it.
  CardRef self(card);
  card->Moving(
      card->TargetPosition,
      [self, from, to, step]() {
        if (self && self->_SCardBehaviour) self->_SCardBehaviour->Arrive(from, to, step);
      },
      false);
  // Listed in the target before the flight ends, so a move judged meanwhile already sees this card
  // in that column.
  tableau->AddTheCard(to, card);
  // A tap's move is spent by the card once it is told the move was made; a drag spent its own.
  if (!IsMoving) CountMove();
  return true;
}

Id _CardBehaviour::FindTarget(Id from, bool IsMoving) const {
  auto tableau = PlayingZone::Instance();
  const TableauView view = ReadTableau(*tableau);
  const int own = view.IndexOf(from);
  const ColumnView& column = view.columns[static_cast<size_t>(own)];
  // Compares the card itself rather than suit and value, since 104 cards in whole suits hold
  // duplicates.
  int index = static_cast<int>(column.size()) - 1;
  while (index >= 0 && tableau->GetTheListCards(from)[static_cast<size_t>(index)] != CardRef(card)) --index;
  if (index < 0) return Id::None;
  if (!IsMoving) {
    const int to = TapTarget(view.columns, own, index);
    return to < 0 ? Id::None : view.ids[static_cast<size_t>(to)];
  }
  const CardView moved = column[static_cast<size_t>(index)];
  // The first accepting zone wins. With a 7 held over columns topped by the 9 and the 8 of its
  // suit, the 9 fails 9 == 7 + 1 and the column of the 8 is returned.
  for (int each : tableau->GetTheIdZonesMovingInside(card->transform().position())) {
    const Id id = static_cast<Id>(each);
    const int target = view.IndexOf(id);
    if (id == Id::None || id == from || target < 0) continue;
    if (DropAccepts(moved, view.columns[static_cast<size_t>(target)])) return id;
  }
  return Id::None;
}

// The lead card opens the move's step; the cards it carries join it, the last carried first.
void _CardBehaviour::RecordMove(Id from) {
  auto undo = UndoSystem::Instance();
  if (!undo) return;
  undo->Record(Enums::Zone::Play, from, card, card->IsUnlocked(), false, true);
  auto helper = HelperZone::Instance();
  if (!helper) return;
  const std::vector<CardRef>& followers = helper->GetListCards();
  for (auto it = followers.rbegin(); it != followers.rend(); ++it) {
    if (*it) undo->Record(Enums::Zone::Play, from, it->Get(), (*it)->IsUnlocked(), true, true);
  }
}

// [SECTION] Arrival

void _CardBehaviour::Arrive(Id from, Id to, uint64_t step) {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  if (engine::GameObject* holder = tableau->GetTransformCards(to)) {
    card->transform().SetParent(&holder->transform);
    card->transform().SetAsLastSibling();
  }
  card->DistributeTheFollowCards();
  // The unlocking and marking below run under the step captured at launch, since another move may
  // have been recorded during the flight.
  const UndoSystem::StepScope ownStep(step);
  // On a completed run the tops stay unturned and the target unmarked here, because EndRun turns
  // and marks the columns once the run has left.
  if (!tableau->DoCompletedAListCards(to)) {
    tableau->UnlockLastCard();
    tableau->UpdateTheStateCardsInZone(to);
  }
  tableau->UpdateTheStateCardsInZone(from);
}

}  // namespace SPIDER
