/*
 * Takes a TriPeaks game from reset to teardown, leaving the shared phases to the rules helpers and
 * supplying its own deal and win test. InitStart clears the old game and then launches the
 * preparing routine, and each phase routine hands this object to the helper that runs it. The
 * phases share cardsGet: Init fills it, the deal lays it out, and the reset and the teardown
 * receive it.
 */
#include "rules/tripeaks/TripeaksGamePlay.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/tripeaks/TripeaksLaws.h"
#include "rules/tripeaks/TripeaksTable.h"

namespace TRIPEAKS {

namespace {

using Id = Enums::IdTransformCard;
using CardList = std::vector<engine::Ref<CardBehaviour>>;

constexpr float kFirstWait = 1.5f;

// Throws for a list that is too short as well as for an empty entry, so a bad deck stops the deal
// at that card. A negative index is not checked; both loops count up from 0 or more.
CardBehaviour& CardAt(const CardList& cards, int i) {
  if (i >= static_cast<int>(cards.size()) || !cards[static_cast<size_t>(i)]) {
    throw std::runtime_error(Contains::NullExceptions);
  }
  return *cards[static_cast<size_t>(i)];
}

// The first 56 cards go round the columns in holder order, each 0.2 below the card before it;
// the rest land on the one spot of the stock. All travel face down; the column tops turn last.
engine::Routine Deal(CardList cards) {
  // The list arrives by value, so the deal keeps its own copy across the waits even if cardsGet
  // changes meanwhile.
  auto tableau = PlayingZone::Instance();
  auto stock = HintZone::Instance();
  if (!tableau || !stock || tableau->GetLenghtZone() == 0) {
    throw std::runtime_error("the TriPeaks table needs its tableau columns and a stock");
  }
  Id column = tableau->zoneCards.front().Id;
  for (int i = 0; i < kTableauCards; ++i) {
    CardBehaviour& card = CardAt(cards, i);
    // Asked for before the card is added, while the column still ends with the card dealt there
    // before. With 10 columns, 56 cards make five full rounds and 6 more, so the first six columns
    // get 6 cards and the other four get 5.
    card.TargetPosition = Helper::GetPositionInThePlayingZone(
        column, Enums::Direction::Down, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card.Moving(card.TargetPosition, tableau->GetTransformCards(column), {}, false);
    tableau->AddTheCard(column, &card);
    SoundSystems::Play(Enums::SoundIndex::Draw);
    auto gap = engine::WaitSeconds(Contains::DurationDraw);
    co_await gap;
    column = tableau->GetNextIDTransform(column);
  }
  const engine::Vector3 stockPosition = Helper::GetPositionInTheHintZone(
      kPile, Enums::Direction::Left, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  const int lenght = static_cast<int>(cards.size()) - 1;
  // The bound is the last index, hence the <=. A list of 104 cards sends 56 to 103, that is 48
  // cards, to the stock.
  for (int i = kTableauCards; i <= lenght; ++i) {
    CardBehaviour& card = CardAt(cards, i);
    card.TargetPosition = stockPosition;
    card.Moving(stockPosition, stock->GetTransformCards(kPile), {}, false);
    stock->AddTheCard(kPile, &card);
    SoundSystems::Play(Enums::SoundIndex::Draw);
    auto gap = engine::WaitSeconds(Contains::DurationDraw);
    co_await gap;
  }
  // No flight has a landing callback here, so this pause gives the last cards time to arrive
  // before the tops turn.
  auto settle = engine::WaitSeconds(2.0f * Contains::DurationDraw);
  co_await settle;
  if (auto zone = PlayingZone::Instance()) zone->UnlockLastCard();
  co_await engine::NextFrame();
}

}  // namespace

void _GamePlay::InitStart() {
  Reset();
  rules::RunTagged(PreparingGameHandle());
}

void _GamePlay::Reset() { rules::ResetGame(cardsGet); }

// The suits are chosen by the Spider rule for the played mode. They must be taken first, as the
// second call works on the list they fill.
void _GamePlay::Init() {
  rules::TakeSuits(cardsGet, rules::SpiderSuits(PlayedMode()));
  rules::PrepareDealtCards(cardsGet);
}

engine::Routine _GamePlay::PreparingGameHandle() { return rules::PreparingPhases(this); }

engine::Routine _GamePlay::StartingGameHandle() {
  return rules::StartingPhase(this, kFirstWait, rules::ShowNewGameDialogOrDeal);
}

engine::Routine _GamePlay::DrawingGameHandle() { return Deal(cardsGet); }

engine::Routine _GamePlay::EndPreparingGameHandle() { return rules::EndPhase(this, true); }

void _GamePlay::StopTimingHandle() { rules::StopGame(cardsGet, false); }

// A missing tableau counts as not won. A played card leaves its column at take-off, so this can be
// true while the last card is still flying; ArrivePlayed therefore also waits for playsInFlight_
// to reach 0.
bool _GamePlay::IsConditionWining() {
  auto zone = PlayingZone::Instance();
  return zone && zone->IsEmptyAllCards();
}

bool _GamePlay::IsHintAvailable(bool IsShow) {
  return rules::ShowHintIfAny(IsShow, rules::StockHintPicture::AlwaysBack);
}

}  // namespace TRIPEAKS
