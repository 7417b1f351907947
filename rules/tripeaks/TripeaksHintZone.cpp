/*
 * Draws the stock's top card onto the waste and supplies the stock's part of the hint. DrawCards
 * starts a routine that sends the card off and then waits, frame by frame, until the landing flip
 * sets isDrawReady or the card is seen at rest face up. Only then does the state go from Drawing
 * back to Playing.
 */
#include "rules/tripeaks/TripeaksHintZone.h"

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/tripeaks/TripeaksTable.h"

namespace TRIPEAKS {

namespace {

using CardRef = engine::Ref<CardBehaviour>;

// The drawn card lands, turns face up, and its flip ends the draw.
void ArriveOnWaste(CardRef card, engine::Ref<HintZone> zone) {
  if (!card) return;
  SoundSystems::Play(Enums::SoundIndex::Draw);
  card->Unlock(true, [zone]() {
    // The zone may be gone by the time the flip ends, so both links are tested.
    if (zone && zone->_THintZone) zone->_THintZone->isDrawReady = true;
  });
}

}  // namespace

void _HintZone::DrawCards(int numberCards) {
  if (!rules::BeginDraw()) return;
  auto draw = _DrawCards(numberCards);
  rules::RunTagged(std::move(draw));
}

engine::Routine _HintZone::_DrawCards(int numberCards) {
  (void)numberCards;
  auto stock = HintZone::Instance();
  cardCache = stock ? stock->GetTheLastCard(kPile) : CardRef{};
  if (cardCache) {
    // Cleared before the send, because SendToWaste sets it at once when a zone is absent; the
    // other order would lose that signal.
    isDrawReady = false;
    SendToWaste(*cardCache);
    while (!isDrawReady && !DrawnCardSettled()) co_await engine::NextFrame();
  }
  // A state that changed during the flight, such as GameOver, is left alone.
  if (IsState(Enums::StateGame::Drawing)) SetState(Enums::StateGame::Playing);
}

void _HintZone::SendToWaste(CardBehaviour& card) {
  auto stock = HintZone::Instance();
  auto waste = ResultZone::Instance();
  if (!stock || !waste) {
    isDrawReady = true;
    return;
  }
  // Recorded before the move, while the card still has the face state it had in the stock.
  if (auto undo = UndoSystem::Instance()) undo->Record(Enums::Zone::Hint, kPile, &card, card.IsUnlocked(), false, true);
  card.TargetPosition = Helper::GetPositionInTheResultZone(
      kPile, Enums::Direction::None, true, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  const CardRef drawn(&card);
  engine::Ref<HintZone> zone(stock);
  card.Moving(
      card.TargetPosition, waste->GetTransformCards(kPile), [drawn, zone]() { ArriveOnWaste(drawn, zone); }, false);
  // The lists change while the card is still flying, so the next lookup already finds it on the
  // waste.
  stock->RemoveTheCard(&card);
  waste->AddTheCard(kPile, &card);
  if (auto play = GamePlay::Instance()) play->cardSaveCache = &card;
}

// A flip cut short without its callback must not hold the game in Drawing for ever.
bool _HintZone::DrawnCardSettled() const {
  if (!cardCache) return true;
  return cardCache->IsUnlocked() && !cardCache->IsMoving() && !cardCache->IsFlipping();
}

HintValueDisplay _HintZone::GetHint() {
  auto stock = HintZone::Instance();
  const CardRef top = stock ? stock->GetTheLastCard(kPile) : CardRef{};
  if (!top) return {};
  return {top, top->TargetPosition};
}

}  // namespace TRIPEAKS
