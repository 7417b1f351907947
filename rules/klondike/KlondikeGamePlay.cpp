/*
 * Supplies the Klondike parts of a game's life to the shared frame in rules/common: the suits for
 * the mode, the start panel, the deal and the stock's hint picture. InitStart() clears the last
 * game and then starts the phase routine, which is handed this object. Init() fills cardsGet, and
 * the deal works from its own copy of that list in list order, so the order there decides where a
 * card lands. Reset() and StopTimingHandle() hand the same list back to the frame.
 */
#include "rules/klondike/KlondikeGamePlay.h"

#include <stdexcept>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"
#include "playscreen/UIBehaviours.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/klondike/KlondikeLaws.h"

namespace KLONDIKE {

namespace {

using Id = Enums::IdTransformCard;

// The level-start panel of the play screen; its start button sets the state.
void ShowStartPanel() {
  if (auto ui = UIBehaviours::Instance(); ui && ui->panelPlay) ui->panelPlay->SetActive(true);
}

// Throws when i is past the end or the entry is empty; with no cards lenght is -1, so even i = 0
// throws. A negative i is not checked, so callers must pass 0 or more.
CardBehaviour& CardAt(const std::vector<engine::Ref<CardBehaviour>>& cards, int i) {
  const int lenght = static_cast<int>(cards.size()) - 1;
  if (i > lenght || !cards[static_cast<size_t>(i)]) throw std::runtime_error(Contains::NullExceptions);
  return *cards[static_cast<size_t>(i)];
}

// The tableau takes the first 28 cards in the pattern of DealColumnOf, the stock the rest, all
// face down; a stock card is dealt to the one spot where the stock lies.
engine::Routine Deal(std::vector<engine::Ref<CardBehaviour>> cards) {
  // The card list is a by-value parameter, so the routine keeps its own copy across the waits
  // below, whatever happens to cardsGet meanwhile.
  auto tableau = PlayingZone::Instance();
  auto stock = HintZone::Instance();
  if (!tableau || !stock || tableau->GetLenghtZone() != kColumns) {
    throw std::runtime_error("the Klondike table needs seven tableau columns and a stock");
  }
  for (int i = 0; i < kTableauCards; ++i) {
    // Stricter than CardAt(): a tableau card may not be the last of the list. With exactly 28
    // cards, i = 27 throws here, so a deal needs at least 29.
    if (i >= static_cast<int>(cards.size()) - 1) throw std::runtime_error(Contains::NullExceptions);
    CardBehaviour& card = CardAt(cards, i);
    const Id column = tableau->zoneCards[static_cast<size_t>(DealColumnOf(i))].Id;
    engine::GameObject* holder = tableau->GetTransformCards(column);
    card.pos = holder;
    card.TransformCards = column;
    // Asked for before AddTheCard(), while the column does not yet list this card.
    card.TargetPosition = Helper::GetPositionInThePlayingZone(
        column, Enums::Direction::Down, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card.Moving(card.TargetPosition, holder, {}, false);
    tableau->AddTheCard(column, &card);
    SoundSystems::Play(Enums::SoundIndex::Draw);
    co_await engine::WaitSeconds(Contains::DurationDraw);
  }
  const Id pile = Id::TransformCards_A;
  engine::GameObject* stockHolder = stock->GetTransformCards(pile);
  // Worked out once, before the first stock card is added, so the whole stock shares one spot.
  const engine::Vector3 stockPosition = Helper::GetPositionInTheHintZone(
      pile, Enums::Direction::Left, false, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  const int lenght = static_cast<int>(cards.size()) - 1;
  for (int j = kTableauCards; j <= lenght; ++j) {
    CardBehaviour& card = CardAt(cards, j);
    card.pos = stockHolder;
    card.TransformCards = pile;
    card.TargetPosition = stockPosition;
    card.Moving(stockPosition, stockHolder, {}, true);
    stock->AddTheCard(pile, &card);
    SoundSystems::Play(Enums::SoundIndex::Draw);
    co_await engine::WaitSeconds(Contains::DurationDraw);
  }
  co_await engine::WaitSeconds(2.0f * Contains::DurationDraw);
  // The zone is looked up again here, after the waits, and the turn is skipped if it is gone.
  if (auto zone = PlayingZone::Instance()) zone->UnlockLastCard();
  if (auto ui = UIBehaviours::Instance(); ui && ui->spriteBack) ui->spriteBack->SetActive(true);
  co_await engine::NextFrame();
}

}  // namespace

void _GamePlay::InitStart() {
  Reset();
  rules::RunTagged(PreparingGameHandle());
}

void _GamePlay::Reset() { rules::ResetGame(cardsGet); }

void _GamePlay::Init() {
  // Without a manager the suits are those of ModeGame::None. The list must be filled before
  // PrepareDealtCards() works on it.
  auto manager = GameManager::Instance();
  rules::TakeSuits(cardsGet, rules::KlondikeSuits(manager ? manager->GetModeGame() : Enums::ModeGame::None));
  rules::PrepareDealtCards(cardsGet);
}

engine::Routine _GamePlay::PreparingGameHandle() { return rules::PreparingPhases(this); }

engine::Routine _GamePlay::StartingGameHandle() { return rules::StartingPhase(this, 0.5f, ShowStartPanel); }

engine::Routine _GamePlay::DrawingGameHandle() { return Deal(cardsGet); }

engine::Routine _GamePlay::EndPreparingGameHandle() { return rules::EndPhase(this, false); }

void _GamePlay::StopTimingHandle() { rules::StopGame(cardsGet, true); }

bool _GamePlay::IsConditionWining() { return false; }

bool _GamePlay::IsHintAvailable(bool IsShow) {
  return rules::ShowHintIfAny(IsShow, rules::StockHintPicture::FaceWhenUp);
}

}  // namespace KLONDIKE
