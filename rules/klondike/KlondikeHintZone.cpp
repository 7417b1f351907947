#include "rules/klondike/KlondikeHintZone.h"

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "playscreen/UIBehaviours.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/common/TableauTops.h"
#include "rules/klondike/KlondikeLaws.h"
#include "rules/klondike/KlondikeTable.h"

// [SECTION] Stock tap
// [SECTION] Turning the waste back
// [SECTION] Hint

namespace KLONDIKE {

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

// Seconds the draw lasts when it turns the waste over; no flip callback sets isDrawReady on that
// path, so a fixed wait ends it.
constexpr float kTurnOverWait = 1.0f;

// How the waste is laid while the k-th card of a draw (0-based) comes onto it: the direction
// of the relay before the card is placed, then the direction of the card's own offset.
struct DrawLayout {
  Enums::Direction sort;
  Enums::Direction target;
};

// The layout depends on the band alone, so the three cards of a band 3 draw all use the same one.
DrawLayout LayoutOf(int band) {
  switch (band) {
    case 2:
      return {Enums::Direction::None, Enums::Direction::Right};
    case 3:
      return {Enums::Direction::Right, Enums::Direction::Right};
    default:
      return {Enums::Direction::None, Enums::Direction::None};
  }
}

// The draw's arrival on the waste: listed once, the Draw sound, then the flip. Only the flip of
// the draw's own first card ends it: a later card of an earlier draw that turns late must not
// end the draw that followed.
void ArriveOnWaste(CardRef card, uint64_t draw, bool first) {
  if (!card) return;
  if (auto ui = UIBehaviours::Instance(); ui && !ui->IsInListHint(card->gameObject())) {
    ui->listHint.push_back(card->gameObject());
  }
  SoundSystems::Play(Enums::SoundIndex::Draw);
  engine::Ref<HintZone> zone = HintZone::Instance();
  card->Unlock(true, [zone, draw, first]() {
    if (!first || !zone || !zone->_KHintZone) return;
    if (zone->_KHintZone->drawSerial == draw) zone->_KHintZone->isDrawReady = true;
  });
}

}  // namespace

// [SECTION] Stock tap

void _HintZone::DrawCards(int numberCards) {
  auto stock = HintZone::Instance();
  if (!stock || !rules::BeginDraw()) return;
  auto ui = UIBehaviours::Instance();
  const bool anyCard = !stock->IsEmptyCards(Id::TransformCards_A) || !stock->IsEmptyCards(Id::TransformCards_B);
  if (anyCard) {
    if (ui) ui->UpdateMove(1, true);
    rules::CountMove();
  } else if (ui && ui->notifyEndCard) {
    ui->notifyEndCard->gameObject().SetActive(true);
  }
  auto draw = _DrawCards(numberCards);
  rules::RunTagged(std::move(draw));
}

engine::Routine _HintZone::_DrawCards(int numberCards) {
  (void)numberCards;
  const LevelBand band = CurrentBand();
  auto stock = HintZone::Instance();
  if (!stock) co_return;
  cardCache = stock->GetTheLastCard(Id::TransformCards_A);
  cardCache1 = band.drawCount >= 2 ? stock->GetTheLastCard1(Id::TransformCards_A) : CardRef{};
  cardCache2 = band.drawCount >= 3 ? stock->GetTheLastCard2(Id::TransformCards_A) : CardRef{};
  isDrawReady = false;
  ++drawSerial;
  if (cardCache) {
    const std::vector<CardRef> drawn = {cardCache, cardCache1, cardCache2};
    for (int k = 0; k < static_cast<int>(drawn.size()); ++k) {
      if (drawn[static_cast<size_t>(k)]) TurnCard(*drawn[static_cast<size_t>(k)], k, band.band);
    }
    while (!isDrawReady && !FirstCardSettled()) co_await engine::NextFrame();
  } else {
    TurnWasteOver();
    co_await engine::WaitSeconds(kTurnOverWait);
    isDrawReady = true;
  }
  if (IsState(Enums::StateGame::Drawing)) SetState(Enums::StateGame::Playing);
}

void _HintZone::TurnCard(CardBehaviour& card, int index, int bandNumber) {
  auto stock = HintZone::Instance();
  const DrawLayout layout = LayoutOf(bandNumber);
  const Id waste = Id::TransformCards_B;
  if (auto undo = UndoSystem::Instance()) {
    undo->Record(Enums::Zone::Hint, Id::TransformCards_A, &card, card.IsUnlocked(), false, true, index > 0);
  }
  Helper::SortCards(stock->GetTheListCards(waste), layout.sort, stock->GetDefaultPosition(waste), 2,
                    Contains::DistanceSortUnlockedCards);
  card.TargetPosition = Helper::GetPositionInTheHintZone(
      waste, layout.target, true, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  const CardRef self(&card);
  const uint64_t draw = drawSerial;
  card.Moving(
      card.TargetPosition, stock->GetTransformCards(waste),
      [self, draw, index]() { ArriveOnWaste(self, draw, index == 0); }, false);
  stock->RemoveTheCard(&card);
  stock->AddTheCard(waste, &card);
  if (auto play = GamePlay::Instance()) play->cardSaveCache = &card;
}

// The draw may end once its first card has turned; a flip that never reported (cut short
// without its callback) must not hold the game in Drawing for ever.
bool _HintZone::FirstCardSettled() const {
  if (!cardCache) return true;
  // All three are needed: a card can be face up and still be flying or flipping.
  return cardCache->IsUnlocked() && !cardCache->IsMoving() && !cardCache->IsFlipping();
}

// [SECTION] Turning the waste back

void _HintZone::Drawn() {
  // Cards still in flight are brought to their end first, so that the waste is turned over from a
  // settled table.
  CardBehaviour::CompleteFlights();
  TurnWasteOver();
}

// One undo step; the waste's bottom card ends on top of the stock, so the next pass turns the
// cards in the same order as before.
void _HintZone::TurnWasteOver() {
  auto stock = HintZone::Instance();
  if (!stock) return;
  // ArriveOnWaste() listed these cards as they were drawn; they are listed again when they next
  // come up.
  if (auto ui = UIBehaviours::Instance()) ui->listHint.clear();
  const Id waste = Id::TransformCards_B;
  const Id pile = Id::TransformCards_A;
  const engine::Vector3 stockPosition = stock->GetDefaultPosition(pile);
  // A copy, because the loop takes cards off the waste's own list.
  const std::vector<CardRef> cards = stock->GetTheListCards(waste);
  auto undo = UndoSystem::Instance();
  bool first = true;
  // From the top down: a waste of A, B, C with C on top goes back as C, B, A, so A is drawn first
  // again.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (!*it) continue;
    CardBehaviour& card = **it;
    // The face is recorded before Lock() changes it. The first card found opens the undo step and
    // the later ones join it; empty entries are skipped before the flag is cleared, so they cannot
    // take that place.
    if (undo) undo->Record(Enums::Zone::Hint, waste, &card, card.IsUnlocked(), !first, false);
    first = false;
    card.TargetPosition = stockPosition;
    card.Lock(false);
    card.Moving(stockPosition, stock->GetTransformCards(pile), {}, true);
    stock->RemoveTheCard(waste, &card);
    stock->AddTheCard(pile, &card);
  }
}

// [SECTION] Hint

HintValueDisplay _HintZone::GetHint() {
  // The waste's top card is tried on the foundations, then on the columns, and the first fit wins.
  // Failing that, the hint is the stock's top card at its own place, or an empty hint if the stock
  // has none.
  auto stock = HintZone::Instance();
  if (!stock) return {};
  const CardRef stockTop = stock->GetTheLastCard(Id::TransformCards_A);
  const HintValueDisplay stockHint =
      stockTop ? HintValueDisplay{stockTop, stockTop->TargetPosition} : HintValueDisplay{};
  const CardRef w = stock->GetTheLastCard(Id::TransformCards_B);
  if (!w) return stockHint;
  if (auto foundations = ResultZone::Instance()) {
    for (int each : foundations->GetTheListIdZones()) {
      const Id id = static_cast<Id>(each);
      const CardRef top = foundations->GetTheLastCard(id);
      if (!FitsOnFoundation(w->GetTypeCards(), w->GetValue(), top ? top->GetTypeCards() : Enums::CardType::None,
                            top ? top->GetValue() : 0)) {
        continue;
      }
      if (top) return {w, top->TargetPosition};
      return {w,
              Helper::GetPositionInTheResultZone(id, Enums::Direction::None, true, Contains::DistanceSortUnlockedCards,
                                                 Contains::DistanceSortLockedCards)};
    }
  }
  if (auto tableau = PlayingZone::Instance()) {
    for (int each : tableau->GetTheListIdZones()) {
      const Id id = static_cast<Id>(each);
      const CardRef top = tableau->GetTheLastCard(id);
      // A face-down top never fits, so the hint gives away no hidden card. An empty column is
      // asked with value 0, which lets in a King alone.
      const bool fits = top ? top->IsUnlocked() && FitsOnColumn(w->GetTypeCards(), w->GetValue(), top->GetTypeCards(),
                                                                top->GetValue(), PlayedMode())
                            : FitsOnColumn(w->GetTypeCards(), w->GetValue(), Enums::CardType::None, 0, PlayedMode());
      if (!fits) continue;
      if (top) return {w, top->TargetPosition};
      return {w,
              Helper::GetPositionInThePlayingZone(id, Enums::Direction::None, true, Contains::DistanceSortUnlockedCards,
                                                  Contains::DistanceSortLockedCards)};
    }
  }
  return stockHint;
}

}  // namespace KLONDIKE
