/*
 * Deals a row from the stock to the columns and points the stock's hint at its top card. DrawCards
 * passes a shared gate and then launches _DrawCards, which moves one card per wait, turns and
 * marks the columns, and hands the game back to Playing.
 */
#include "rules/spider/SpiderHintZone.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/spider/SpiderLaws.h"
#include "rules/spider/SpiderTable.h"

namespace SPIDER {

namespace {

using Id = Enums::IdTransformCard;
constexpr Id kStock = Id::TransformCards_A;

}  // namespace

// A row is refused while a draw, a run or the deal is under way, and after the win.
void _HintZone::DrawCards(int numberCards) {
  if (!rules::BeginDraw()) return;
  auto row = _DrawCards(numberCards);
  rules::RunTagged(std::move(row));
}

engine::Routine _HintZone::_DrawCards(int numberCards) {
  (void)numberCards;
  if (auto undo = UndoSystem::Instance()) undo->Clear();
  auto stock = HintZone::Instance();
  auto tableau = PlayingZone::Instance();
  if (!stock || !tableau) throw std::runtime_error("the Spider table needs a stock and a tableau");
  Id column = Id::TransformCards_A;
  // An empty stock ends the row early; a full stock of 64 gives eight rows of 8.
  for (int dealt = 0; dealt < kRowSize && !stock->IsEmptyCards(kStock); ++dealt) {
    const engine::Ref<CardBehaviour> card = stock->GetTheLastCard(kStock);
    if (!card) throw std::runtime_error(Contains::NullExceptions);
    // Asked before AddTheCard, after which the dealt card would be the column's last.
    const bool topUp = tableau->IsLastCardUnlocked(column);
    card->TargetPosition = Helper::GetPositionInThePlayingZone(
        column, Enums::Direction::Down, topUp, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card->Moving(card->TargetPosition, tableau->GetTransformCards(column), {}, false);
    tableau->AddTheCard(column, card);
    SoundSystems::Play(Enums::SoundIndex::Draw);
    // Both lists are updated before the wait, so code that runs between two cards finds this one
    // in its column and not in the stock.
    stock->RemoveTheCard(card);
    auto gap = engine::WaitSeconds(Contains::DurationDraw);
    co_await gap;
    column = tableau->GetNextIDTransform(column);
  }
  tableau->UnlockLastCard();
  tableau->UpdateTheStateCardsInZone();
  co_await engine::NextFrame();
  // Another state set during the waits is kept, not overwritten with Playing.
  if (IsState(Enums::StateGame::Drawing)) SetState(Enums::StateGame::Playing);
}

HintValueDisplay _HintZone::GetHint() {
  auto stock = HintZone::Instance();
  if (!stock) return {};
  const engine::Ref<CardBehaviour> top = stock->GetTheLastCard(kStock);
  if (!top) return {};
  return {top, top->TargetPosition};
}

}  // namespace SPIDER
