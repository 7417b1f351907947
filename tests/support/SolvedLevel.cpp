/*
 * Translates between the live card zones and the solver: the piles become a solver position, and a
 * solver move becomes a tap on the card or a press on the stock. Moves hold pile indexes, not
 * cards, so each must be played on the table it was found for, in the order of the solver's line.
 * After the tap, frames run until the game state settles.
 */
#include "support/SolvedLevel.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeLaws.h"
#include "support/TableKit.h"

namespace testing_support {

namespace {

using Id = Enums::IdTransformCard;

solver::Card CardOf(const CardBehaviour& card) { return solver::MakeCard(card.GetCardType(), card.GetValue()); }

}  // namespace

solver::Position LevelPlayer::TableNow() {
  solver::Position position;
  auto tableau = PlayingZone::Instance();
  for (size_t c = 0; c < kKlondikeColumns.size(); ++c) {
    solver::Column& column = position.columns[c];
    for (const auto& card : tableau->GetTheListCards(kKlondikeColumns[c])) {
      column.cards[column.size++] = CardOf(*card);
      if (!card->IsUnlocked()) ++column.down;
    }
  }
  // The talon runs waste first, bottom to top, then the stock from the card drawn next.
  auto stock = HintZone::Instance();
  for (const auto& card : stock->GetTheListCards(Id::TransformCards_B))
    position.talon[position.talonSize++] = CardOf(*card);
  // The waste count doubles as the border in the talon: with 2 waste cards and 3 in the stock,
  // wastePos is 2 and talonSize 5, so talon[1] is the waste top and talon[2] the next card drawn.
  position.wastePos = position.talonSize;
  const auto& pile = stock->GetTheListCards(Id::TransformCards_A);
  // The stock pile keeps its next card last, hence the reverse walk.
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) position.talon[position.talonSize++] = CardOf(**it);
  return position;
}

CardBehaviour* LevelPlayer::CardFor(const solver::Move& move) {
  switch (move.kind) {
    case solver::MoveKind::TableauToFoundation:
    case solver::MoveKind::TableauToColumn:
      return PlayingZone::Instance()->GetTheListCards(kKlondikeColumns[move.from])[move.index].Get();
    case solver::MoveKind::WasteToFoundation:
    case solver::MoveKind::WasteToColumn:
      return HintZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get();
    case solver::MoveKind::FoundationToColumn:
      return ResultZone::Instance()->GetTheLastCard(static_cast<Id>(move.from)).Get();
    case solver::MoveKind::Stock:
      return nullptr;
  }
  return nullptr;
}

solver::Rules LevelPlayer::RulesOf(int level) {
  solver::Rules rules;
  rules.drawCount = KLONDIKE::BandOf(level, UIBehaviours::Instance()->randomLevel).drawCount;
  // The mode comes from the running game, not from `level`, so the level must be open first.
  rules.mode = GameManager::Instance()->ModeGame;
  return rules;
}

void LevelPlayer::Play(const solver::Move& move, MoveSettles settles) {
  if (move.kind == solver::MoveKind::Stock) {
    ASSERT_TRUE(game_.Press("StockButton"));
  } else {
    CardBehaviour* card = CardFor(move);
    ASSERT_NE(card, nullptr);
    game_.TapAt(VisibleStripOf(*card));
  }
  game_.Step(0.5f);
  const auto settled = [settles] {
    const Enums::StateGame state = GameManager::Instance()->stateGame;
    return settles == MoveSettles::DrawingEnds ? state != Enums::StateGame::Drawing
                                               : state == Enums::StateGame::Playing;
  };
  // Running out of frames is no failure here: a move that ends the game may never bring Playing
  // back, so the caller checks the outcome.
  for (int i = 0; i < 120 && !settled(); ++i) game_.Frames(1);
}

}  // namespace testing_support
