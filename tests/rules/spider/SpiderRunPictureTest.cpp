// A finished Spider run on its way to the runs pile, caught mid-flight: the run leaves King
// first, a card at a time, so a frame shows part of it landed and part of it flying.
// The screenshot script has it drawn; a plain test run checks the flight and draws nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "rules/spider/SpiderTableFixture.h"
#include "support/Pictures.h"

namespace spider_tests {
namespace {

using Set = std::vector<CardBehaviour*>;

class SpiderRunPicture : public SpiderTable {};

int Flying(const Set& cards) {
  int flying = 0;
  for (const CardBehaviour* card : cards) {
    if (card->IsMoving()) ++flying;
  }
  return flying;
}

TEST_F(SpiderRunPicture, ARunOnItsWayToTheRunsPile) {
  // A: King..2 of spades over a face-down card; B: the Ace, whose move completes the run.
  // The other columns hold a few cards so the table reads as one in play.
  const Set spades = Suit13(Suit::Spade);
  const Set hearts = Suit13(Suit::Heart);
  const Set clubs = Suit13(Suit::Club);
  OnColumn(Id::TransformCards_A, *hearts[9], false);
  RunOnColumn(Id::TransformCards_A, spades, 13, 2);
  OnColumn(Id::TransformCards_B, *hearts[4], false);
  OnColumn(Id::TransformCards_B, *spades[0]);
  OnColumn(Id::TransformCards_C, *clubs[12], false);
  OnColumn(Id::TransformCards_C, *clubs[8]);
  OnColumn(Id::TransformCards_D, *hearts[11]);
  OnColumn(Id::TransformCards_E, *clubs[3], false);
  OnColumn(Id::TransformCards_E, *hearts[6]);
  Mark();
  game.Step(0.5f);

  TapNow(*spades[0]);
  // Step until a few of the run's cards are flying to the runs pile.
  Set pile;
  for (int frame = 0; frame < 120; ++frame) {
    game.Frames(1);
    pile = RunsPile();
    if (pile.size() >= 4 && Flying(pile) >= 2) break;
  }
  ASSERT_GE(pile.size(), 4u) << "the run has begun to leave";
  EXPECT_GE(Flying(pile), 2) << "several of its cards are in flight";
  EXPECT_EQ(pile.front(), spades[12]) << "the King leaves first";
  EXPECT_FALSE(pile.front()->IsMoving()) << "and has landed while the later ones fly";

  const std::filesystem::path dir = testing_support::PicturesFolder();
  if (!dir.empty()) testing_support::Shoot(game.Engine(), dir / "spider-run.png");
}

}  // namespace
}  // namespace spider_tests
