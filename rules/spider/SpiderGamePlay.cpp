/*
 * Carries a Spider game from reset through the timed deal to the win test. Most steps go to the
 * shared rules frame, which is handed this object or its card list; the deal itself is Spider's
 * own. The methods share cardsGet, which must hold the full deck before the deal starts, because
 * dealing stops with an exception at the first card it cannot find.
 */
#include "rules/spider/SpiderGamePlay.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/spider/SpiderLaws.h"
#include "rules/spider/SpiderTable.h"

namespace SPIDER {

namespace {

using Id = Enums::IdTransformCard;

// Waits in seconds: a stock row of eight cards takes 8 x 0.02 + 0.08, about 0.24 s.
constexpr float kStockCardGap = 0.02f;
constexpr float kStockGroupGap = 0.08f;

// Checked access for the deal: a short list or an empty reference throws here instead of being
// dereferenced.
CardBehaviour& CardAt(const std::vector<engine::Ref<CardBehaviour>>& cards, int i) {
  if (i < 0 || i >= static_cast<int>(cards.size()) || !cards[static_cast<size_t>(i)]) {
    throw std::runtime_error(Contains::NullExceptions);
  }
  return *cards[static_cast<size_t>(i)];
}

// The deal's table is fixed: 8 columns and one stock holder, which every row is drawn from.
void CheckTable(const PlayingZone* tableau, const HintZone* stock) {
  if (!tableau || !stock || tableau->GetLenghtZone() != kColumns || stock->GetLenghtZone() != 1) {
    throw std::runtime_error("the Spider table needs eight tableau columns and one stock holder");
  }
}

// The list is taken by value, so the routine keeps its own copy across the waits and a change to
// cardsGet during the deal cannot upset the loops.
engine::Routine Deal(std::vector<engine::Ref<CardBehaviour>> cards) {
  auto tableau = PlayingZone::Instance();
  auto stock = HintZone::Instance();
  // Must come before the loops, which use both zones without testing them for null.
  CheckTable(tableau.Get(), stock.Get());
  Id column = Id::TransformCards_A;
  for (int i = 0; i < kTableauCards; ++i) {
    CardBehaviour& card = CardAt(cards, i);
    card.TargetPosition = Helper::GetPositionInThePlayingZone(
        column, Enums::Direction::Down, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card.Moving(card.TargetPosition, tableau->GetTransformCards(column), {}, false);
    tableau->AddTheCard(column, &card);
    if (i % 2 == 0) SoundSystems::Play(Enums::SoundIndex::Draw);
    auto gap = engine::WaitSeconds(Contains::DurationDraw);
    co_await gap;
    column = tableau->GetNextIDTransform(column);
  }
  Id holder = Id::TransformCards_A;
  const int last = static_cast<int>(cards.size()) - 1;
  // Whole rows only: the cards left after the tableau must be a multiple of eight. With 50 left,
  // the seventh row would hold two cards and CardAt would throw on the third.
  for (int i = kTableauCards; i <= last; i += kColumns) {
    // Asked once per row, before its cards join the holder, so all eight share one spot and the
    // row lies as a single pile.
    const engine::Vector3 group = Helper::GetPositionInTheHintZone(
        holder, Enums::Direction::Left, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    for (int j = 0; j < kColumns; ++j) {
      CardBehaviour& card = CardAt(cards, i + j);
      card.TargetPosition = group;
      card.Moving(group, stock->GetTransformCards(holder), {}, false);
      stock->AddTheCard(holder, &card);
      // Sounds for cards 0, 3 and 6 of a row, three times for eight cards.
      if (j % 3 == 0) SoundSystems::Play(Enums::SoundIndex::Draw);
      auto gap = engine::WaitSeconds(kStockCardGap);
      co_await gap;
    }
    auto groupGap = engine::WaitSeconds(kStockGroupGap);
    co_await groupGap;
    holder = stock->GetNextIDTransform(holder);
  }
  // Left until every card is dealt; inside the first loop it would act on columns still being
  // filled.
  tableau->UnlockLastCard();
  tableau->UpdateTheStateCardsInZone();
  co_await engine::NextFrame();
}

}  // namespace

void _GamePlay::InitStart() {
  Reset();
  rules::RunTagged(PreparingGameHandle());
}

void _GamePlay::Reset() { rules::ResetGame(cardsGet); }

void _GamePlay::Init() {
  auto manager = GameManager::Instance();
  // Suits are taken before the cards are prepared, both on the same list; with no manager the mode
  // passed is None.
  rules::TakeSuits(cardsGet, rules::SpiderSuits(manager ? manager->GetModeGame() : Enums::ModeGame::None));
  rules::PrepareDealtCards(cardsGet);
}

engine::Routine _GamePlay::PreparingGameHandle() { return rules::PreparingPhases(this); }

engine::Routine _GamePlay::StartingGameHandle() {
  return rules::StartingPhase(this, 0.5f, rules::ShowNewGameDialogOrDeal);
}

engine::Routine _GamePlay::DrawingGameHandle() { return Deal(cardsGet); }

engine::Routine _GamePlay::EndPreparingGameHandle() { return rules::EndPhase(this, true); }

void _GamePlay::StopTimingHandle() { rules::StopGame(cardsGet, false); }

bool _GamePlay::IsConditionWining() {
  auto zone = ResultZone::Instance();
  // A missing foundation zone counts as not won.
  return zone && zone->IsFullCards();
}

bool _GamePlay::IsHintAvailable(bool IsShow) {
  return rules::ShowHintIfAny(IsShow, rules::StockHintPicture::AlwaysBack);
}

}  // namespace SPIDER
