/*
 * Decides where a Klondike card goes and carries out the move, trying the foundations before the
 * columns. A move finds its source, takes the first pile that fits, records an undo step, starts
 * the flight and updates the pile lists without waiting for the landing. The new parent, the
 * points of a foundation and the turning of an uncovered card wait for the arrival methods. The
 * step number travels with the flight, so a turn-over is recorded with the move that caused it.
 */
#include "rules/klondike/KlondikeCardBehaviour.h"

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "rules/common/TableauTops.h"
#include "rules/klondike/KlondikeLaws.h"
#include "rules/klondike/KlondikeTable.h"

// [SECTION] Drag gestures
// [SECTION] Where a card goes
// [SECTION] Arrivals
// [SECTION] Helpers

namespace KLONDIKE {

namespace {

using Id = Enums::IdTransformCard;

// Meaningful only for an id that ResultZone returned: the zones share these ids, so A to D also
// name columns, and A and B the stock and the waste.
bool IsFoundation(Id id) {
  return id == Id::TransformCards_A || id == Id::TransformCards_B || id == Id::TransformCards_C ||
         id == Id::TransformCards_D;
}

// With IsMoving the zone chooses the ids by the card's present world position, otherwise it gives
// its full list. Callers stop at the first pile that fits, so the order of the ids decides between
// several.
template <class Z>
std::vector<int> Candidates(const Z& zone, const CardBehaviour& card, bool IsMoving) {
  return IsMoving ? zone.GetTheIdZonesMovingInside(card.transform().position()) : zone.GetTheListIdZones();
}

void SettleOn(CardBehaviour& card, engine::GameObject* holder) {
  if (!holder) return;
  card.transform().SetParent(&holder->transform);
  card.transform().SetAsLastSibling();
}

void UpdateScoreBar(float delta) {
  auto ui = UIBehaviours::Instance();
  if (!ui) return;
  ui->score += delta;
  ui->UpdateScore();
}

}  // namespace

// [SECTION] Drag gestures

void _CardBehaviour::OnTouchBeginDrag() {
  // Comes before the state check, so even a gesture that is then ignored hides the hint.
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  if (card->stateTouched != Enums::StateTouch::None) return;
  card->stateTouched = Enums::StateTouch::BeginDrag;
  card->BeginFollow();
}

void _CardBehaviour::OnTouchDrag() {
  if (card->stateTouched != Enums::StateTouch::BeginDrag && card->stateTouched != Enums::StateTouch::Drag) return;
  card->stateTouched = Enums::StateTouch::Drag;
  card->Follow();
}

// A drop is judged exactly like a tap: the release point plays no part.
void _CardBehaviour::OnTouchEndDrag() {
  if (card->stateTouched != Enums::StateTouch::BeginDrag && card->stateTouched != Enums::StateTouch::Drag) return;
  // Reset before the drop is judged, so a repeated release finds None and can neither move the
  // card nor spend a second move.
  card->stateTouched = Enums::StateTouch::None;
  if (DoCheckPlayingZone(false)) {
    if (auto ui = UIBehaviours::Instance()) ui->UpdateMove(1, true);
    return;
  }
  card->FlyBack();
}

// [SECTION] Where a card goes

// Every move made here is one the caller spends from the budget, so it counts into the game's
// moves, which the player records read.
bool _CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  // A card that fits both a foundation and a column goes to the foundation, and the columns are
  // not tried.
  if (DoCheckResultZone(IsMoving)) {
    rules::CountMove();
    return true;
  }
  auto tableau = PlayingZone::Instance();
  const Source source = FindSource();
  if (!tableau || source.zone == Enums::Zone::None) return false;
  Id target = Id::None;
  for (int each : Candidates(*tableau, *card, IsMoving)) {
    const Id id = static_cast<Id>(each);
    // The ids are compared only for a column source. A waste card also has source id B, and column
    // B must stay open to it.
    if (id == Id::None || (source.zone == Enums::Zone::Play && id == source.id)) continue;
    const engine::Ref<CardBehaviour> top = tableau->GetTheLastCard(id);
    // A face-down top is still waiting for its turn-over and takes nothing.
    const bool fits =
        top ? top->IsUnlocked() && FitsOnColumn(card->GetTypeCards(), card->GetValue(), top->GetTypeCards(),
                                                top->GetValue(), PlayedMode())
            : FitsOnColumn(card->GetTypeCards(), card->GetValue(), Enums::CardType::None, 0, PlayedMode());
    if (!fits) continue;
    card->TargetBehaviour = top;
    target = id;
    break;
  }
  if (target == Id::None) return false;
  auto ui = UIBehaviours::Instance();
  if (ui) ui->RemoveFromListHint(card->gameObject());

  RecordMove(source);
  auto undo = UndoSystem::Instance();
  // Read now because other moves may be recorded before this card lands, and LastStep would then
  // name theirs.
  const uint64_t step = undo ? undo->LastStep() : 0;
  if (auto helper = HelperZone::Instance(); helper && undo) {
    const auto& followers = helper->GetListCards();
    // The lead card is already recorded, and its followers come after it from the end of the list:
    // a 10 carrying 9 and 8 is recorded as 10, 8, 9.
    for (auto it = followers.rbegin(); it != followers.rend(); ++it) {
      if (*it) undo->Record(source.zone, source.id, it->Get(), (*it)->IsUnlocked(), true, true);
    }
  }
  LeaveSource(source);

  // Asked before AddTheCard, while the column does not list the card yet, so the place is that of
  // the next card.
  card->TargetPosition =
      Helper::GetPositionInThePlayingZone(target, Enums::Direction::Down, card->IsUnlocked(),
                                          Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  // The callback holds its own reference and checks the rules object again, since either may have
  // changed by the time the flight ends.
  engine::Ref<CardBehaviour> self(card);
  card->Moving(
      card->TargetPosition,
      [self, source, target, step]() {
        if (self && self->_KCardBehaviour) self->_KCardBehaviour->ArriveOnColumn(source, target, step);
      },
      false);
  // The column lists the card during its flight, so a move made meanwhile is judged against this
  // card as the top.
  tableau->AddTheCard(target, card);
  Helper::ShowScorePopup(card->TargetPosition, "+", Contains::ScoreMoveCards);
  CollectCoinGift();
  UpdateScoreBar(static_cast<float>(Contains::ScoreMoveCards));
  rules::CountMove();
  return true;
}

bool _CardBehaviour::DoCheckResultZone(bool IsMoving) {
  auto foundations = ResultZone::Instance();
  if (!foundations) return false;
  // A card already on a foundation does not change to another one; it can only go back to a column
  // through DoCheckPlayingZone.
  if (IsFoundation(foundations->GetIdTransform(card))) return false;
  const Source source = FindSource();
  if (source.zone != Enums::Zone::Hint && source.zone != Enums::Zone::Play) return false;
  auto helper = HelperZone::Instance();
  // A foundation takes single cards, so a column card that carries followers is refused.
  if (source.zone == Enums::Zone::Play && helper && helper->GetCountCards() > 0) return false;
  Id target = Id::None;
  engine::Ref<CardBehaviour> top;
  for (int each : Candidates(*foundations, *card, IsMoving)) {
    const Id id = static_cast<Id>(each);
    if (id == Id::None) continue;
    top = foundations->GetTheLastCard(id);
    const bool fits = FitsOnFoundation(card->GetTypeCards(), card->GetValue(),
                                       top ? top->GetTypeCards() : Enums::CardType::None, top ? top->GetValue() : 0);
    if (!fits) continue;
    target = id;
    break;
  }
  if (target == Id::None) return false;
  card->TargetBehaviour = top;
  auto ui = UIBehaviours::Instance();
  // The two target checks are not interchangeable: setGameOver matches suit and value but skips
  // entries of value 1, while setGameOver1, for the first card of a foundation, looks only at
  // those.
  if (top) {
    if (ui) ui->RemoveFromListHint(card->gameObject());
    CollectCoinGift();
    if (ui) ui->setGameOver(*card);
  } else {
    CollectCoinGift();
    if (ui) ui->RemoveFromListHint(card->gameObject());
    if (ui) ui->setGameOver1(*card);
  }

  RecordMove(source);
  auto undo = UndoSystem::Instance();
  const uint64_t step = undo ? undo->LastStep() : 0;
  card->TargetPosition =
      Helper::GetPositionInTheResultZone(target, Enums::Direction::None, card->IsUnlocked(),
                                         Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  engine::Ref<CardBehaviour> self(card);
  card->Moving(
      card->TargetPosition,
      [self, target, step]() {
        if (self && self->_KCardBehaviour) self->_KCardBehaviour->ArriveOnFoundation(target, step);
      },
      false);
  LeaveSource(source);
  foundations->AddTheCard(target, card);
  return true;
}

// [SECTION] Arrivals

void _CardBehaviour::ArriveOnColumn(Source source, Enums::IdTransformCard target, uint64_t step) {
  auto tableau = PlayingZone::Instance();
  if (tableau) SettleOn(*card, tableau->GetTransformCards(target));
  // A card leaving a foundation gives back exactly what it earned there: with 10 stored, the score
  // drops by 10. One brought by the wand stores 0 and costs nothing. The stored points are cleared
  // so that they are taken back once.
  if (source.zone == Enums::Zone::Result) {
    const int points = card->foundationPoints;
    card->foundationPoints = 0;
    if (points != 0) Helper::ShowScorePopup(card->TargetPosition, "-", points);
    UpdateScoreBar(-static_cast<float>(points));
  } else if (auto ui = UIBehaviours::Instance()) {
    ui->UpdateScore();
  }
  card->DistributeTheFollowCards();
  // Only a move out of a column can uncover a face-down card.
  if (source.zone != Enums::Zone::Play || !tableau) return;
  // If this move was step 5 and step 6 was recorded during the flight, the turn-over still goes
  // into step 5, and undoing that move turns the card down again.
  const UndoSystem::StepScope ownStep(step);
  tableau->UnlockLastCard();
}

void _CardBehaviour::ArriveOnFoundation(Enums::IdTransformCard target, uint64_t step) {
  if (auto foundations = ResultZone::Instance()) SettleOn(*card, foundations->GetTransformCards(target));
  ShowBurst(card->TargetPosition);
  const int points = RankPoints(card->GetValue());
  // Kept on the card so that ArriveOnColumn can take the same amount back later.
  card->foundationPoints = points;
  Helper::ShowScorePopup(card->TargetPosition, "", points);
  UpdateScoreBar(static_cast<float>(points));
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  const UndoSystem::StepScope ownStep(step);
  // Runs for waste cards too, because the source is not handed to this method.
  tableau->UnlockLastCard();
}

// [SECTION] Helpers

_CardBehaviour::Source _CardBehaviour::FindSource() const {
  if (auto tableau = PlayingZone::Instance()) {
    const Id id = tableau->GetIdTransform(card);
    if (id != Id::None) return {Enums::Zone::Play, id};
  }
  if (auto stock = HintZone::Instance()) {
    // Only the newest waste card is in play, also when an undone turn-over left older ones
    // unlisted in the waste order.
    const Id id = stock->GetIdTransform(card);
    if (id == Id::TransformCards_B && stock->GetTheLastCard(id) == engine::Ref<CardBehaviour>(card)) {
      return {Enums::Zone::Hint, id};
    }
    // Stock cards and older waste cards end here with no source, which makes both move checks
    // refuse them.
    if (id != Id::None) return {};
  }
  if (auto foundations = ResultZone::Instance()) {
    const Id id = foundations->GetIdTransform(card);
    if (id != Id::None) return {Enums::Zone::Result, id};
  }
  return {};
}

void _CardBehaviour::LeaveSource(const Source& source) {
  switch (source.zone) {
    case Enums::Zone::Play:
      if (auto tableau = PlayingZone::Instance()) tableau->RemoveTheCard(source.id, card);
      return;
    case Enums::Zone::Hint:
      if (auto stock = HintZone::Instance()) stock->RemoveTheCard(source.id, card);
      // After the removal, so the waste is laid out without the card that left.
      RelayWaste();
      return;
    case Enums::Zone::Result:
      if (auto foundations = ResultZone::Instance()) foundations->RemoveTheCard(source.id, card);
      return;
    default:
      return;
  }
}

// Runs before the card leaves its source, so the face recorded is the one it had there.
void _CardBehaviour::RecordMove(const Source& source) {
  if (auto undo = UndoSystem::Instance()) undo->Record(source.zone, source.id, card, card->IsUnlocked(), false, true);
}

void _CardBehaviour::CollectCoinGift() {
  if (card->random != 1 || !card->gifCoin || !card->gifCoin->activeSelf()) return;
  // The active flag marks a gift still to be collected; once it is off, later moves of the card
  // return early.
  card->gifCoin->SetActive(false);
  card->ShowCoins();
}

}  // namespace KLONDIKE
