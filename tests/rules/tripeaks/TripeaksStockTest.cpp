/*
 * Taps and undoes draws on a hand-laid TriPeaks table and checks what each step leaves in the
 * stock, the waste, the score and the moves budget. Taps go through the helpers of TripeaksTable,
 * which call DrawCards and advance the game's time. TapStockNow runs one frame, for checks on a
 * draw still under way, while TapStock also lets a second pass so that the card lands. Where a
 * check stands between those time steps is part of what it tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/tripeaks/TripeaksTableFixture.h"

namespace tripeaks_tests {
namespace {

// A stock of the Clubs 2 to 5, the 5 on top, and one card on a column so that the game is on.
class TripeaksStock : public TripeaksTable {
 public:
  void SetUp() override {
    TripeaksTable::SetUp();
    clubs = Suit13(Suit::Club);
    hearts = Suit13(Suit::Heart);
    // The suit lists start at the Ace, so a rank sits at index rank - 1: hearts[11] is the Queen
    // and clubs[1] the 2. Cards are drawn from the back of the stock, in the order 5, 4, 3, 2.
    OnColumn(Id::TransformCards_A, *hearts[11]);
    for (int rank = 2; rank <= 5; ++rank) OnStock(*clubs[static_cast<size_t>(rank - 1)]);
    Mark();
  }
  CardBehaviour& Club(int rank) { return *clubs[static_cast<size_t>(rank - 1)]; }

  std::vector<CardBehaviour*> clubs;
  std::vector<CardBehaviour*> hearts;
};

TEST_F(TripeaksStock, ATapTurnsExactlyOneCardOntoTheWasteAndItCountsAtOnce) {
  const engine::Vector3 waste = ResultZone::Instance()->GetDefaultPosition(Id::TransformCards_A);
  TapStockNow();
  EXPECT_EQ(WasteCard(), &Club(5)) << "the drawn card is the card to play on before it lands";
  EXPECT_EQ(Stock().size(), 3u);
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{&Club(5)}));
  EXPECT_EQ(State(), Enums::StateGame::Drawing);

  Settle();
  EXPECT_EQ(State(), Enums::StateGame::Playing);
  EXPECT_TRUE(Club(5).IsUnlocked());
  EXPECT_EQ(Club(5).transform().position(), waste);
  EXPECT_EQ(Club(5).transform().parent(), &ResultZone::Instance()->GetTransformCards(Id::TransformCards_A)->transform);
  EXPECT_EQ(ui->move, kBudget) << "a draw spends no move";
  EXPECT_EQ(Contains::Score, 0) << "and scores nothing";
  EXPECT_EQ(Contains::Moves(), 0);
  EXPECT_EQ(Steps(), 1);

  TapStock();
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{&Club(5), &Club(4)})) << "the newest lies on top";
  EXPECT_EQ(WasteCard(), &Club(4));
  EXPECT_EQ(Club(4).transform().position(), waste);
}

TEST_F(TripeaksStock, ATapWhileTheDrawnCardStillFlipsDoesNothing) {
  TapStockNow();
  // With the frame the tap has already run, 0.15 s is short enough to stay in Drawing. The Settle
  // below then shows that the second tap was dropped and not kept for later.
  game.Step(0.15f);
  ASSERT_EQ(State(), Enums::StateGame::Drawing) << "landed, still turning";
  TapStockNow();
  EXPECT_EQ(Stock().size(), 3u);
  EXPECT_EQ(Waste().size(), 1u);
  Settle();
  EXPECT_EQ(Waste().size(), 1u);
  EXPECT_EQ(State(), Enums::StateGame::Playing);
}

TEST_F(TripeaksStock, AnEmptyStockChangesNothingAndOffersNoHint) {
  // Four taps use up the four cards and leave the 2 of Clubs as the waste card.
  for (int i = 0; i < 4; ++i) TapStock();
  ASSERT_TRUE(Stock().empty());
  const int steps = Steps();
  const std::vector<CardBehaviour*> waste = Waste();
  TapStock();
  EXPECT_EQ(Waste(), waste);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(ui->move, kBudget);
  EXPECT_EQ(State(), Enums::StateGame::Playing) << "the tap only hands play back";
  EXPECT_EQ(HintZone::Instance()->GetHint().cardDisplay.Get(), nullptr);
  EXPECT_FALSE(GamePlay::Instance()->IsHintAvailable(false)) << "a Queen on a 2 does not play either";
}

TEST_F(TripeaksStock, UndoingADrawPutsTheCardBackAndThePreviousWasteCardInPlay) {
  // Starting away from zero makes a reset of the bar show up as well as a change.
  ui->score = 37.0f;
  TapStock();
  TapStock();
  ASSERT_EQ(WasteCard(), &Club(4));
  const std::vector<std::string> before = testing_support::ShownPopups(game.Engine());

  UndoSystem::Instance()->Undo();
  // A shorter step than Settle: the card is home again and the pop-up is still there to be
  // counted.
  game.Step(0.4f);
  EXPECT_EQ(Stock().back(), &Club(4));
  EXPECT_FALSE(Club(4).IsUnlocked());
  EXPECT_EQ(Club(4).transform().position(), HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{&Club(5)}));
  EXPECT_EQ(WasteCard(), &Club(5)) << "the previous waste card is the card to play on again";
  std::vector<std::string> shown = testing_support::ShownPopups(game.Engine());
  ASSERT_EQ(shown.size(), before.size() + 1);
  // The card undone is the 4, so its points are at index 4 - 1 = 3.
  EXPECT_EQ(shown.back(), "-" + std::to_string(ui->listScore[3])) << "the rank's points, with a minus";
  EXPECT_FLOAT_EQ(ui->score, 37.0f) << "the score bar never moves in TriPeaks";
  EXPECT_EQ(Contains::Score, 0);

  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_EQ(WasteCard(), nullptr) << "back before the first draw: nothing to play on";
  EXPECT_EQ(Stock().size(), 4u);
  EXPECT_FLOAT_EQ(ui->score, 37.0f);

  TapStock();
  EXPECT_EQ(WasteCard(), &Club(5)) << "the stock draws in the same order again";
}

}  // namespace
}  // namespace tripeaks_tests
