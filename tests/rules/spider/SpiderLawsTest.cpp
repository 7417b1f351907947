/*
 * Checks the Spider rules as plain functions over card views, with no engine, scene or timing. A
 * column is a list of cards with the bottom first, and a table is a list of such columns in holder
 * order. Tables of named cases cover which cards may be picked up, when a run is complete and
 * where a tap sends a card; single tests cover the hint and the dealing order. The hint test also
 * feeds its answer back into TapTarget, which ties the two rules together: a proposed move must be
 * the one a tap makes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "rules/spider/SpiderLaws.h"

namespace {

using SPIDER::CardView;
using SPIDER::ColumnView;
using Suit = Enums::CardType;
using State = Enums::StateCard;

CardView Up(Suit suit, int value) { return {suit, value, true}; }
// The defaults serve cases where only the hidden face matters. Pass suit and value where the card
// would fit if it were face up, to show that the face alone rules it out.
CardView Down(Suit suit = Suit::Club, int value = 9) { return {suit, value, false}; }

// Ranks `from` down to `to` of one suit, face up, King-most card first (bottom first).
ColumnView Descending(Suit suit, int from, int to) {
  // Needs `from` at least as large as `to`; otherwise the loop does not run and the column is
  // empty.
  ColumnView column;
  for (int rank = from; rank >= to; --rank) column.push_back(Up(suit, rank));
  return column;
}

// Takes `a` by value, so the caller's column stays as it was. The cards of `b` land on top.
ColumnView Join(ColumnView a, const ColumnView& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct MarkCase {
  std::string name;
  ColumnView column;
  int head;  // the lowest card that may be picked up, -1: none
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// `head` counts from the bottom. With a hidden card, the 9 of spades and the 8, 7, 6 of hearts,
// the run reaches down to the 8 at index 2 and stops at the spade.
const std::vector<MarkCase> kMarkCases = {
    {"an empty column has nothing to pick up", {}, -1},
    {"a hidden top has nothing to pick up", {Down(), Down()}, -1},
    {"a single face-up top", {Down(), Up(Suit::Heart, 5)}, 1},
    {"a run of one suit under the top",
     {Down(), Up(Suit::Spade, 9), Up(Suit::Heart, 8), Up(Suit::Heart, 7), Up(Suit::Heart, 6)},
     2},
    {"another suit one higher breaks the run", {Up(Suit::Club, 8), Up(Suit::Heart, 7)}, 1},
    {"the same suit two higher breaks the run", {Up(Suit::Heart, 9), Up(Suit::Heart, 7)}, 1},
    {"a face-down card inside a sequence stops the run",
     {Up(Suit::Heart, 10), Down(Suit::Heart, 9), Up(Suit::Heart, 8), Up(Suit::Heart, 7)},
     2},
    {"a whole column of one run", Descending(Suit::Diamond, 13, 1), 0},
};

class ColumnMarking : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ColumnMarking, OnlyTheTopAndTheRunOfItsSuitBeneathArePlayable) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(SPIDER::RunHead(c.column), c.head);
  const std::vector<State> states = SPIDER::MarkColumn(c.column);
  ASSERT_EQ(states.size(), c.column.size());
  for (size_t i = 0; i < states.size(); ++i) {
    // Without the test for -1 each index would pass `i >= head`, and a column with no playable
    // card would be expected to be wholly playable.
    const bool playable = c.head >= 0 && static_cast<int>(i) >= c.head;
    EXPECT_EQ(states[i], playable ? State::None : State::Locking) << "card " << i;
    if (!c.column[i].faceUp) {
      EXPECT_EQ(states[i], State::Locking) << "a hidden card is never playable";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Spider, ColumnMarking, ::testing::ValuesIn(kMarkCases));

struct RunCase {
  std::string name;
  ColumnView column;
  bool completed;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// In King to Ace the card at index i has rank 13 - i, so index 6 is the 7, index 3 the 10 and
// index 12 the Ace. The cases put back the same rank and change only suit or face.
ColumnView WithCard(ColumnView column, size_t index, CardView card) {
  column[index] = card;
  return column;
}

// Only the top thirteen cards count: the same run passes on bare felt, on hidden cards and on a
// face-up card of its own suit.
const std::vector<RunCase> kRunCases = {
    {"King to Ace of one suit", Descending(Suit::Spade, 13, 1), true},
    {"King to Ace on hidden cards", Join({Down(), Down(Suit::Heart, 4)}, Descending(Suit::Heart, 13, 1)), true},
    {"King to Ace on a face-up card of its suit", Join({Up(Suit::Heart, 5)}, Descending(Suit::Heart, 13, 1)), true},
    {"twelve cards are no run", Descending(Suit::Spade, 12, 1), false},
    {"no Ace on top", Join(Descending(Suit::Spade, 13, 2), {Up(Suit::Heart, 1)}), false},
    {"a card of another suit inside", WithCard(Descending(Suit::Spade, 13, 1), 6, Up(Suit::Club, 7)), false},
    {"a face-down card inside", WithCard(Descending(Suit::Spade, 13, 1), 3, Down(Suit::Spade, 10)), false},
    {"the Ace face down", WithCard(Descending(Suit::Spade, 13, 1), 12, Down(Suit::Spade, 1)), false},
};

class CompletedRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CompletedRun, IsTheTopThirteenFaceUpFromAceToKingInOneSuit) {
  EXPECT_EQ(SPIDER::EndsInCompletedRun(GetParam().column), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(Spider, CompletedRun, ::testing::ValuesIn(kRunCases));

// `from` and `to` are column numbers, `index` is the tapped card counted from the bottom, and a
// `to` of -1 means the tap is refused.
struct TapCase {
  std::string name;
  std::vector<ColumnView> columns;
  int from;
  int index;
  int to;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

// Columns are tried from the left and the first fit wins, even if a later one fits as well. In the
// carried run the 8 at index 1 of 9, 8, 7, 6 is tapped and goes onto the other 9 of clubs.
const std::vector<TapCase> kTapCases = {
    {"onto the first column whose top is one higher in the suit",
     {{Up(Suit::Heart, 5)}, {Up(Suit::Spade, 6)}, {Up(Suit::Heart, 6)}, {Up(Suit::Heart, 6)}},
     0,
     0,
     2},
    {"a bottom card never goes to an empty column", {{Up(Suit::Heart, 5)}, {}, {Up(Suit::Club, 2)}}, 0, 0, -1},
    {"a card on another goes to the first empty column",
     {{Down(), Up(Suit::Heart, 5)}, {Up(Suit::Club, 2)}, {}},
     0,
     1,
     2},
    {"holder order decides between an empty column and a fitting top",
     {{Down(), Up(Suit::Heart, 5)}, {}, {Up(Suit::Heart, 6)}},
     0,
     1,
     1},
    {"a face-down top takes nothing", {{Up(Suit::Heart, 5)}, {Down(Suit::Heart, 6)}}, 0, 0, -1},
    {"the run carried with a card inside it", {Descending(Suit::Club, 9, 6), {Up(Suit::Club, 9)}}, 0, 1, 1},
    {"its own column is never a target", {{Up(Suit::Heart, 6), Up(Suit::Heart, 5)}, {Up(Suit::Club, 1)}}, 0, 1, -1},
};

class TapTarget : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTarget, GoesToTheFirstColumnThatTakesTheCard) {
  const TapCase& c = GetParam();
  EXPECT_EQ(SPIDER::TapTarget(c.columns, c.from, c.index), c.to);
}

INSTANTIATE_TEST_SUITE_P(Spider, TapTarget, ::testing::ValuesIn(kTapCases));

TEST(SpiderHintLaw, ProposesRunHeadsOnlyAndExactlyWhereATapGoes) {
  const std::vector<ColumnView> columns = {
      {Down(), Up(Suit::Heart, 9), Up(Suit::Heart, 8), Up(Suit::Heart, 7)},  // head 9 of hearts
      {Up(Suit::Spade, 5)},                                                  // bottom card: no empty column
      {},
      {Up(Suit::Heart, 10)},
  };
  // The 9 lies on a hidden card, so it may go to an empty column. Column 1 shows a spade and
  // refuses, column 2 is empty and takes it, and the 10 of hearts in column 3 comes too late.
  const SPIDER::Move hint = SPIDER::FindHint(columns);
  ASSERT_TRUE(hint.Valid());
  EXPECT_EQ(hint.from, 0);
  EXPECT_EQ(hint.index, 1) << "the run head, never a card inside the run";
  EXPECT_EQ(hint.to, 2) << "the first column in holder order that a tap would take";
  EXPECT_EQ(SPIDER::TapTarget(columns, hint.from, hint.index), hint.to);

  // Both cards are bottom cards of different suits, so neither the empty column nor the other card
  // offers a move.
  EXPECT_FALSE(SPIDER::FindHint({{Up(Suit::Spade, 5)}, {}, {Up(Suit::Heart, 2)}}).Valid())
      << "moving a whole column to an empty one is never proposed";
  EXPECT_FALSE(SPIDER::FindHint({{}, {}, {}}).Valid());
}

TEST(SpiderDealLaw, TableauCardsGoRoundTheEightColumns) {
  for (int i = 0; i < SPIDER::kTableauCards; ++i) {
    // Cards 0 to 7 go to columns 0 to 7 and card 8 starts again at column 0.
    EXPECT_EQ(SPIDER::DealColumnOf(i), i % 8);
  }
  // Ten points a card, so a full run of 13 brings 130.
  EXPECT_EQ(SPIDER::ScoreOfRunsPile(13), 130);
}

}  // namespace
