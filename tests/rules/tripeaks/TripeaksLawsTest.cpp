/*
 * Checks the Tripeaks rules as plain functions on card and column values, with no scene, engine or
 * table. The cases go from one card on another, through which cards of a column may be tapped and
 * which column the hint picks, to how the deal is shared out and what a play scores. Columns are
 * written from the bottom card to the top one, so the last entry is the card that can be played.
 * Most checks are tables of cases whose reason is printed when one fails.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "rules/tripeaks/TripeaksLaws.h"

namespace {

using Suit = Enums::CardType;
using Mode = Enums::ModeGame;
using State = Enums::StateCard;
using TRIPEAKS::CardView;
using TRIPEAKS::ColumnView;

// Up and Down differ only in the last field, whether the card lies face up. Values run from 1 for
// the Ace to 13 for the King.
CardView Up(Suit suit, int value) { return {suit, value, true}; }
CardView Down(Suit suit, int value) { return {suit, value, false}; }

// One question to the play rule: may card go onto waste under mode. The text in why names the case
// in the failure message.
struct PlayCase {
  Mode mode;
  CardView card;
  CardView waste;
  bool plays;
  const char* why;
};

TEST(TripeaksLaws, OneUpOrDownWithKingAndAceAsNeighboursUnderEachDifficulty) {
  const std::vector<PlayCase> cases = {
      {Mode::Easy, Up(Suit::Club, 7), Up(Suit::Heart, 6), true, "one up, any suit"},
      {Mode::Easy, Up(Suit::Club, 7), Up(Suit::Diamond, 8), true, "one down, any suit"},
      {Mode::Easy, Up(Suit::Club, 7), Up(Suit::Club, 7), false, "same value"},
      {Mode::Easy, Up(Suit::Club, 7), Up(Suit::Club, 9), false, "two apart"},
      {Mode::Easy, Up(Suit::Spade, 13), Up(Suit::Heart, 1), true, "King on Ace"},
      {Mode::Easy, Up(Suit::Heart, 1), Up(Suit::Spade, 13), true, "Ace on King"},
      {Mode::Easy, Up(Suit::Heart, 12), Up(Suit::Spade, 1), false, "Queen on Ace"},
      {Mode::Easy, Up(Suit::Heart, 2), Up(Suit::Spade, 13), false, "2 on King"},
      {Mode::None, Up(Suit::Club, 7), Up(Suit::Heart, 8), true, "no difficulty asks nothing more"},
      {Mode::Medium, Up(Suit::Club, 7), Up(Suit::Spade, 6), true, "black on black"},
      {Mode::Medium, Up(Suit::Heart, 7), Up(Suit::Diamond, 8), true, "red on red"},
      {Mode::Medium, Up(Suit::Club, 7), Up(Suit::Heart, 8), false, "black on red"},
      {Mode::Medium, Up(Suit::Diamond, 13), Up(Suit::Heart, 1), true, "King on Ace, red"},
      {Mode::Medium, Up(Suit::Diamond, 1), Up(Suit::Club, 13), false, "Ace on King, other colour"},
      {Mode::Medium, Up(Suit::Spade, 12), Up(Suit::Spade, 1), false, "Queen on Ace, same suit"},
      {Mode::Hard, Up(Suit::Club, 7), Up(Suit::Club, 6), true, "same suit"},
      {Mode::Hard, Up(Suit::Club, 7), Up(Suit::Spade, 8), false, "same colour, other suit"},
      {Mode::Hard, Up(Suit::Heart, 1), Up(Suit::Heart, 13), true, "Ace on King, same suit"},
      {Mode::Hard, Up(Suit::Heart, 13), Up(Suit::Diamond, 1), false, "King on Ace, other suit"},
  };
  for (const PlayCase& c : cases) {
    EXPECT_EQ(TRIPEAKS::Plays(c.card, c.waste, c.mode), c.plays) << c.why;
  }
}

// Over a whole deck: each card has 8 partners on Easy (two values, four suits), 4 on Medium
// (two values, two suits of its colour) and 2 on Hard, and the rule is symmetric.
TEST(TripeaksLaws, EveryCardHasTheSamePartnerCountWhateverItsValue) {
  std::vector<CardView> deck;
  for (int s = 1; s <= 4; ++s) {
    // Builds one card of each suit and value, 52 in all, by casting 1 to 4 to the suit type. The
    // cast relies on the four suits having those numbers.
    for (int v = 1; v <= 13; ++v) deck.push_back(Up(static_cast<Suit>(s), v));
  }
  const struct {
    Mode mode;
    int partners;
  } modes[] = {{Mode::Easy, 8}, {Mode::Medium, 4}, {Mode::Hard, 2}};
  for (const auto& m : modes) {
    for (const CardView& card : deck) {
      int partners = 0;
      for (const CardView& waste : deck) {
        const bool plays = TRIPEAKS::Plays(card, waste, m.mode);
        // Asked both ways round, so a wrap that worked only for King on Ace, and not for Ace on
        // King, would fail here.
        EXPECT_EQ(plays, TRIPEAKS::Plays(waste, card, m.mode));
        if (plays) ++partners;
      }
      // The end values must not lose a partner: a King counts Queens and Aces, as a 7 counts 6s
      // and 8s.
      EXPECT_EQ(partners, m.partners) << "value " << card.value << " suit " << static_cast<int>(card.suit);
    }
  }
}

// A run continues downwards from the top while the card beneath has the same suit and is one
// higher, as with the 10 and 9 of hearts. From the first card that breaks it, the rest is Locking,
// and a face-down top locks the whole column.
TEST(TripeaksLaws, OnlyAFaceUpTopAndItsRunBeneathMayBeTapped) {
  const struct {
    ColumnView column;
    std::vector<State> states;
    const char* why;
  } cases[] = {
      {{}, {}, "an empty column"},
      {{Down(Suit::Club, 3), Down(Suit::Club, 4), Up(Suit::Heart, 9)},
       {State::Locking, State::Locking, State::None},
       "the dealt shape: one face-up top"},
      {{Down(Suit::Club, 3), Down(Suit::Club, 4)}, {State::Locking, State::Locking}, "a hidden top"},
      {{Down(Suit::Club, 3), Up(Suit::Heart, 10), Up(Suit::Heart, 9)},
       {State::Locking, State::None, State::None},
       "a run of one suit beneath the top"},
      {{Up(Suit::Spade, 10), Up(Suit::Heart, 9)}, {State::Locking, State::None}, "another suit breaks the run"},
      {{Up(Suit::Heart, 8), Up(Suit::Heart, 9)}, {State::Locking, State::None}, "a lower card breaks it too"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TRIPEAKS::MarkColumn(c.column), c.states) << c.why;
  }
}

TEST(TripeaksLaws, TheHintIsTheFirstColumnInHolderOrderWhoseTopPlays) {
  // Against a Club 5 the 9 never fits and the empty column is passed over, though it still takes
  // up index 1. Easy takes the red 4 at index 2, Medium the Spade 6 at 3, Hard the Club 4 at 4.
  // Against a Queen no Jack or King is on top, so the answer is -1.
  const std::vector<ColumnView> columns = {
      {Down(Suit::Club, 2), Up(Suit::Club, 9)},
      {},
      {Up(Suit::Heart, 4)},
      {Down(Suit::Club, 2), Up(Suit::Spade, 6)},
      {Up(Suit::Club, 4)},
  };
  EXPECT_EQ(TRIPEAKS::HintColumn(columns, std::nullopt, Mode::Easy), -1) << "no waste card yet";
  EXPECT_EQ(TRIPEAKS::HintColumn(columns, Up(Suit::Club, 5), Mode::Easy), 2);
  EXPECT_EQ(TRIPEAKS::HintColumn(columns, Up(Suit::Club, 5), Mode::Medium), 3) << "the red 4 is refused";
  EXPECT_EQ(TRIPEAKS::HintColumn(columns, Up(Suit::Club, 5), Mode::Hard), 4);
  EXPECT_EQ(TRIPEAKS::HintColumn(columns, Up(Suit::Club, 12), Mode::Easy), -1);
}

TEST(TripeaksLaws, TheDealServesTheColumnsInTurn) {
  // Deals card by card through DealColumnOf and compares the tally with CardsDealtTo, so the two
  // functions cannot drift apart. The 56 tableau cards give 8 each on 7 columns and 7 each on 8.
  for (int columns : {7, 8, 10}) {
    std::vector<int> dealt(static_cast<size_t>(columns), 0);
    for (int i = 0; i < TRIPEAKS::kTableauCards; ++i) ++dealt[static_cast<size_t>(TRIPEAKS::DealColumnOf(i, columns))];
    for (int c = 0; c < columns; ++c) {
      EXPECT_EQ(dealt[static_cast<size_t>(c)], TRIPEAKS::CardsDealtTo(c, columns)) << columns << " columns, " << c;
    }
    EXPECT_EQ(std::accumulate(dealt.begin(), dealt.end(), 0), TRIPEAKS::kTableauCards);
  }
  // On 10 columns, 56 cards make five full rounds and 6 cards over, so indexes 0 to 5 get 6 cards
  // and the rest get 5. An index past the last column gets 0.
  EXPECT_EQ(TRIPEAKS::CardsDealtTo(0, 10), 6);
  EXPECT_EQ(TRIPEAKS::CardsDealtTo(5, 10), 6);
  EXPECT_EQ(TRIPEAKS::CardsDealtTo(6, 10), 5);
  EXPECT_EQ(TRIPEAKS::CardsDealtTo(10, 10), 0);
  EXPECT_EQ(TRIPEAKS::kStockCards, 48);
}

TEST(TripeaksLaws, APlayScoresTenAndEmptyingItsColumnAHundredMore) {
  EXPECT_EQ(TRIPEAKS::PlayScore(false), 10);
  EXPECT_EQ(TRIPEAKS::PlayScore(true), 110);
}

}  // namespace
