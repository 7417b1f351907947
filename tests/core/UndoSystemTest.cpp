/*
 * Checks Klondike undo on a real table: cards are laid out, taps make the moves that record steps,
 * and an undo press must restore piles, faces, score and the saved card. Several tests change
 * shared state after a move, so that a value can only be right again if the undo restored it.
 * Animations have to settle before piles are compared, except where a test looks at a move still
 * in flight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contains.h"
#include "core/GamePlay.h"
#include "rules/klondike/KlondikeTableFixture.h"

namespace klondike_tests {
namespace {

class UndoTable : public KlondikeTable {
 public:
  // The level decides how many cards a draw turns: in the cases below, level 1 turns one, level 21
  // two and level 50 three.
  void SetLevel(int level) { game.Engine().settings().SetInt("LevelTarget", level); }
  // The undo booster's press: it names how many further stock steps this undo may chain.
  void PressUndo(int chained) {
    // The count must be set before Undo runs, because the press uses it up; the draw test finds it
    // at 0 afterwards.
    ui->count = chained;
    Undo().Undo();
    Settle();
  }
  void StockOfClubs() {
    // The back of the list is the top of the stock, so the Ace goes on last and is drawn first.
    for (int rank = 10; rank >= 1; --rank) OnStock(Card(Suit::Club, rank));
  }
  void Draw() {
    TapStock();
    Settle();
  }
};

TEST_F(UndoTable, AnEmptyHistoryChangesNothing) {
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 5));
  Undo().Undo();
  Settle();
  EXPECT_TRUE(Undo().IsUndoReady);
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{&Card(Suit::Heart, 5)}));
}

TEST_F(UndoTable, UndoingAMoveTurnsTheUncoveredCardDownAndPutsTheRunBackInOrder) {
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 12), false);
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 8));
  OnColumn(Id::TransformCards_A, Card(Suit::Spade, 7));
  OnColumn(Id::TransformCards_A, Card(Suit::Diamond, 6));
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 9));
  OnWaste(Card(Suit::Club, 3));
  // The saved card and the score are set before the tap so that the step captures them. Both are
  // overwritten after the move, so finding 42 and the Three of Clubs again proves a restore.
  GamePlay::Instance()->cardSaveCache = &Card(Suit::Club, 3);
  Contains::Score = 42;
  Tap(Card(Suit::Heart, 8));
  // Four cards are the Nine of Spades plus the run of three that moved onto it.
  ASSERT_EQ(Column(Id::TransformCards_B).size(), 4u);
  ASSERT_TRUE(Card(Suit::Club, 12).IsUnlocked());
  ASSERT_FLOAT_EQ(ui->score, 5.0f);
  Contains::Score = 50;
  GamePlay::Instance()->cardSaveCache = nullptr;

  PressUndo(0);
  EXPECT_FALSE(Card(Suit::Club, 12).IsUnlocked());
  EXPECT_EQ(Column(Id::TransformCards_A),
            (std::vector<CardBehaviour*>{&Card(Suit::Club, 12), &Card(Suit::Heart, 8), &Card(Suit::Spade, 7),
                                         &Card(Suit::Diamond, 6)}));
  EXPECT_EQ(Column(Id::TransformCards_B), (std::vector<CardBehaviour*>{&Card(Suit::Spade, 9)}));
  // List membership alone is not enough: each returned card must also rest at its target and hang
  // under column A's holder again.
  for (CardBehaviour* card : Column(Id::TransformCards_A)) {
    EXPECT_EQ(card->transform().position(), card->TargetPosition);
    EXPECT_EQ(&card->transform().parent()->gameObject(),
              PlayingZone::Instance()->GetTransformCards(Id::TransformCards_A));
  }
  EXPECT_FLOAT_EQ(ui->score, 0.0f);
  EXPECT_EQ(Contains::Score, 42);
  EXPECT_EQ(GamePlay::Instance()->cardSaveCache.Get(), &Card(Suit::Club, 3));
  EXPECT_TRUE(Undo().IsUndoReady);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(UndoTable, UndoingAFoundationCardsReturnGivesBackExactlyWhatItChanged) {
  OnFoundation(Id::TransformCards_A, Card(Suit::Heart, 1));
  OnFoundation(Id::TransformCards_A, Card(Suit::Heart, 2));
  OnColumn(Id::TransformCards_C, Card(Suit::Club, 3));
  ui->score = 100.0f;
  Tap(Card(Suit::Heart, 2));
  // Taking a card back from a foundation costs 15 points, and the undo has to return exactly those
  // 15.
  ASSERT_FLOAT_EQ(ui->score, 85.0f);
  PressUndo(0);
  EXPECT_FLOAT_EQ(ui->score, 100.0f);
  EXPECT_EQ(Foundation(Id::TransformCards_A),
            (std::vector<CardBehaviour*>{&Card(Suit::Heart, 1), &Card(Suit::Heart, 2)}));
}

// One draw records one step per card, so chained is the number of cards per draw minus one.
struct DrawUndoCase {
  int level;
  int chained;
};

class UndoOfADraw : public UndoTable, public ::testing::WithParamInterface<DrawUndoCase> {};

TEST_P(UndoOfADraw, OnePressTakesBackTheWholeDrawAndNothingBefore) {
  SetLevel(GetParam().level);
  StockOfClubs();
  const int drawn = GetParam().chained + 1;
  Draw();
  Draw();
  ASSERT_EQ(static_cast<int>(Waste().size()), 2 * drawn);
  PressUndo(GetParam().chained);
  EXPECT_EQ(static_cast<int>(Waste().size()), drawn) << "the earlier draw stays";
  EXPECT_EQ(static_cast<int>(ui->listHint.size()), drawn);
  ASSERT_EQ(static_cast<int>(Stock().size()), 10 - drawn);
  // With two cards per draw, the waste holds Ace to Four after two draws. Undo returns Four, then
  // Three, so Three (drawn + 1) is on top again.
  EXPECT_EQ(Stock().back(), &Card(Suit::Club, drawn + 1)) << "the next draw turns the same cards again";
  for (CardBehaviour* card : Stock()) {
    EXPECT_FALSE(card->IsUnlocked());
  }
  EXPECT_EQ(GamePlay::Instance()->cardSaveCache.Get(), Waste().back());
  EXPECT_EQ(ui->count, 0);
  EXPECT_TRUE(Undo().IsUndoReady);
}

INSTANTIATE_TEST_SUITE_P(Klondike, UndoOfADraw,
                         ::testing::Values(DrawUndoCase{1, 0}, DrawUndoCase{21, 1}, DrawUndoCase{50, 2}),
                         [](const auto& info) { return "band" + std::to_string(info.param.chained + 1); });

TEST_F(UndoTable, UndoingATurnOverPutsTheWasteBackAndLeavesOnlyItsTopPlayable) {
  SetLevel(50);
  StockOfClubs();
  // Three cards per draw empty the stock of ten in four draws: 3 + 3 + 3 + 1.
  for (int i = 0; i < 4; ++i) Draw();
  ASSERT_TRUE(Stock().empty());
  const std::vector<CardBehaviour*> waste = Waste();
  TapStock();
  game.Step(1.2f);
  ASSERT_EQ(static_cast<int>(Stock().size()), 10);
  // The press allows two chained steps although the newest step is a turn-over, so the chain has
  // to end there by itself.
  PressUndo(2);
  EXPECT_EQ(Waste(), waste) << "the turn-over alone, not the draw before it";
  EXPECT_TRUE(Stock().empty());
  for (CardBehaviour* card : Waste()) {
    EXPECT_TRUE(card->IsUnlocked());
  }
  ASSERT_FALSE(ui->listHint.empty());
  EXPECT_EQ(ui->listHint.back().Get(), &waste.back()->gameObject());
  // The top waste card rests at the end of the fan, one unit to the right of the waste holder's
  // position.
  const engine::Vector3 fanEnd =
      HintZone::Instance()->GetDefaultPosition(Id::TransformCards_B) + engine::Vector3{1.0f, 0.0f, 0.0f};
  EXPECT_EQ(waste.back()->TargetPosition, fanEnd);
}

// A record appended by a move's late arrival joins that move's step, even when a newer step
// was opened during the flight.
TEST_F(UndoTable, ALateArrivalsFaceRecordsJoinTheirOwnStep) {
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 12), false);
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 8));
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 9));
  OnStock(Card(Suit::Diamond, 4));
  // There is no settling after this tap: the run must still be flying when the next record opens a
  // second step.
  game.TapAt(testing_support::VisibleStripOf(Card(Suit::Heart, 8)));
  ASSERT_EQ(Steps(), 1);
  ASSERT_TRUE(Card(Suit::Heart, 8).IsMoving());
  Undo().Record(Enums::Zone::Hint, Id::TransformCards_A, &Card(Suit::Diamond, 4), false, false, true);
  game.Step(0.5f);
  ASSERT_EQ(Steps(), 2);
  EXPECT_EQ(Undo().recordsData[1].size(), 1u) << "the newer step got none of the move's turn-overs";
  bool moveHasTheFlip = false;
  for (const auto& record : Undo().recordsData[0]) {
    // A face change is recorded with the id None, which tells it apart from the records of the
    // cards that moved.
    moveHasTheFlip |= record.cards.Get() == &Card(Suit::Club, 12) && record.idParents == Id::None;
  }
  EXPECT_TRUE(moveHasTheFlip);
}

TEST_F(UndoTable, RecordsAppendedWithoutAStepAreDropped) {
  Undo().Record(Enums::Zone::Play, Id::None, &Card(Suit::Heart, 3), false, true, true);
  EXPECT_EQ(Steps(), 0);
  Undo().Record(Enums::Zone::Play, Id::TransformCards_A, &Card(Suit::Heart, 3), true, false, true);
  Undo().Clear();
  EXPECT_EQ(Steps(), 0);
}

}  // namespace
}  // namespace klondike_tests
