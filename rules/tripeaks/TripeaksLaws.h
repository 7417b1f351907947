// TRIPEAKS laws: the pure rules of TriPeaks that the rules objects, the hint and the scripted
// player all ask: which column top plays onto the waste card, which cards of a column may be
// tapped, where the deal puts each card and what a play scores. Nothing here touches a card
// object or the table; a column is given bottom card first.
#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"

namespace TRIPEAKS {

struct CardView {
  Enums::CardType suit = Enums::CardType::None;
  int value = 0;
  bool faceUp = false;
};
using ColumnView = std::vector<CardView>;

constexpr int kDeckCards = 104;
constexpr int kTableauCards = 56;
constexpr int kStockCards = kDeckCards - kTableauCards;
// The table the scene lays out: three peak columns over a base row of seven.
constexpr int kColumns = 10;
constexpr int kPeakColumns = 3;

// One value apart, a King and an Ace counting as neighbours.
bool AreNeighbours(int value, int otherValue);
bool IsSameColour(Enums::CardType suit, Enums::CardType otherSuit);

// A column card onto the waste card: neighbours in value and, by difficulty, of the waste
// card's colour (Medium) or suit (Hard); Easy and None ask nothing more.
bool Plays(const CardView& card, const CardView& waste, Enums::ModeGame mode);

// The play state of every card of the column: None for a face-up top and the unbroken run of
// its suit beneath it (each card one higher than the card above it), Locking for the others.
std::vector<Enums::StateCard> MarkColumn(const ColumnView& column);

// The first column, in holder order, whose top card plays onto the waste card; -1 when none
// does or there is no waste card yet.
int HintColumn(const std::vector<ColumnView>& columns, const std::optional<CardView>& waste, Enums::ModeGame mode);

// The deal serves the columns in turn: tableau card i goes to column i mod columns, so the
// first kTableauCards mod columns columns hold one card more than the others.
int DealColumnOf(int i, int columns);
int CardsDealtTo(int column, int columns);

// Points of one play: 10, and 100 more when it empties its column.
int PlayScore(bool emptiesColumn);

}  // namespace TRIPEAKS
