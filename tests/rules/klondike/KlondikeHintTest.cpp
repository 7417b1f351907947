/*
 * Lays small tables by hand and asks for hints without making the moves. A hint names a card and
 * the position it should go to; the tableau and the stock with its waste each answer for
 * themselves, and GamePlay says whether there is a hint at all. The tests change the table between
 * questions, so that one hint after another drops out and the order of the search shows. Asking
 * must leave cards, score, undo steps and the hint list as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GamePlay.h"
#include "core/HintDisplay.h"
#include "rules/klondike/KlondikeTableFixture.h"

namespace klondike_tests {
namespace {

HintValueDisplay TableauHint() { return PlayingZone::Instance()->GetHint(); }

TEST_F(KlondikeTable, HintsComeInColumnOrderFoundationMoveFirst) {
  // Column A's run 9-8-7 over a face-down card: its 7 may go up, its 9 onto column C's 10.
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 12), false);
  OnColumn(Id::TransformCards_A, Card(Suit::Spade, 9));
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 8));
  OnColumn(Id::TransformCards_A, Card(Suit::Spade, 7));
  OnColumn(Id::TransformCards_B, Card(Suit::Heart, 1));
  OnColumn(Id::TransformCards_C, Card(Suit::Diamond, 10));
  OnFoundation(Id::TransformCards_A, Card(Suit::Spade, 6));
  EXPECT_EQ(TableauHint().cardDisplay.Get(), &Card(Suit::Spade, 7)) << "column A's foundation move first";

  // Without the 6 the black 7 has no foundation to go to, so the search falls through to the next
  // move of column A.
  ResultZone::Instance()->RemoveTheCard(&Card(Suit::Spade, 6));
  const HintValueDisplay run = TableauHint();
  EXPECT_EQ(run.cardDisplay.Get(), &Card(Suit::Spade, 9)) << "then the head of column A's run, before B's Ace";
  // The 9 would lie half a unit below the 10, and the hint must point there and not at the 10
  // itself.
  const engine::Vector3 below = Card(Suit::Diamond, 10).TargetPosition + engine::Vector3{0.0f, -0.5f, 0.0f};
  EXPECT_EQ(run.positionTarget, below);

  // This empties column C, but a 9 may not fill an empty column. Column A has nothing left to
  // offer, and B's Ace can open a foundation.
  PlayingZone::Instance()->RemoveTheCard(&Card(Suit::Diamond, 10));
  EXPECT_EQ(TableauHint().cardDisplay.Get(), &Card(Suit::Heart, 1)) << "the 8 is never tried";
}

TEST_F(KlondikeTable, AKingHeadingItsColumnIsNeverHintedToAnEmptyColumn) {
  // Moving a lone King would only swap one empty column for another.
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 13));
  EXPECT_FALSE(TableauHint().cardDisplay);
  OnColumn(Id::TransformCards_B, Card(Suit::Club, 4), false);
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 13));
  const HintValueDisplay found = TableauHint();
  EXPECT_EQ(found.cardDisplay.Get(), &Card(Suit::Spade, 13)) << "a King lying on face-down cards is";
  // Columns A and B are occupied, so C is the first empty one.
  EXPECT_EQ(found.positionTarget, PlayingZone::Instance()->GetDefaultPosition(Id::TransformCards_C));
}

TEST_F(KlondikeTable, WasteAndStockHints) {
  EXPECT_FALSE(GamePlay::Instance()->IsHintAvailable(false)) << "an empty table has no hint";
  OnStock(Card(Suit::Club, 5));
  EXPECT_EQ(HintZone::Instance()->GetHint().cardDisplay.Get(), &Card(Suit::Club, 5)) << "the stock itself";
  OnWaste(Card(Suit::Heart, 1));
  const HintValueDisplay ace = HintZone::Instance()->GetHint();
  EXPECT_EQ(ace.cardDisplay.Get(), &Card(Suit::Heart, 1));
  EXPECT_EQ(ace.positionTarget, ResultZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  PlayingZone::Instance()->RemoveTheCard(&Card(Suit::Club, 5));
  // Empties the stock, whose card would otherwise be the hint when the waste has no move. The 9
  // laid next covers the Ace and finds no black 10.
  HintZone::Instance()->RemoveTheCard(&Card(Suit::Club, 5));
  OnWaste(Card(Suit::Heart, 9));
  EXPECT_FALSE(HintZone::Instance()->GetHint().cardDisplay) << "no move for the waste and an empty stock";
}

TEST_F(KlondikeTable, AskingForAHintTwiceChangesNothing) {
  OnColumn(Id::TransformCards_A, Card(Suit::Spade, 9), false);
  // The Ace could go to a foundation at once, so a hint that really made its move would show up in
  // the column and foundation checks below.
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 1));
  OnWaste(Card(Suit::Club, 2));
  // A copy, so that later changes to the screen's list can be told from it.
  const std::vector<engine::Ref<engine::GameObject>> listed = ui->listHint;
  const HintValueDisplay first = TableauHint();
  ASSERT_TRUE(GamePlay::Instance()->IsHintAvailable(true));
  const HintValueDisplay second = TableauHint();
  EXPECT_EQ(first.cardDisplay, second.cardDisplay);
  EXPECT_EQ(first.positionTarget, second.positionTarget);
  EXPECT_EQ(ui->listHint, listed);
  EXPECT_EQ(Column(Id::TransformCards_A).size(), 2u);
  EXPECT_TRUE(Foundation(Id::TransformCards_A).empty());
  EXPECT_EQ(ui->score, 0.0f);
  EXPECT_EQ(Steps(), 0);
}

}  // namespace
}  // namespace klondike_tests
