// SPIDER laws: the pure rules of Spider that the rules objects, the hint and the scripted
// player all ask: which cards of a column may be picked up, where a picked-up card may go, when
// a column ends in a completed run, and how the deal lays the cards out. Nothing here touches a
// card object or the table; a column is given bottom card first.
#pragma once

#include <vector>

#include "core/Enums.h"

namespace SPIDER {

struct CardView {
  Enums::CardType suit = Enums::CardType::None;
  int value = 0;
  bool faceUp = false;
};
using ColumnView = std::vector<CardView>;

constexpr int kColumns = 8;
constexpr int kTableauCards = 40;
constexpr int kRowSize = 8;
constexpr int kRunLength = 13;
constexpr int kRuns = 8;

// A card goes onto a face-up top one value higher and of its own suit.
bool Fits(const CardView& card, const CardView& top);

// The play state of every card of the column: None for the top card and the unbroken run of
// its suit beneath it (each card one higher than the card above it), Locking for the others.
std::vector<Enums::StateCard> MarkColumn(const ColumnView& column);

// The lowest card that may be picked up, or -1 when none may (an empty column, a hidden top).
int RunHead(const ColumnView& column);

// True when the column's top 13 cards run face up from an Ace on top to a King, in one suit.
bool EndsInCompletedRun(const ColumnView& column);

// Where a tap sends the card at `index` of column `from` (with the cards above it): the first
// other column, in holder order, whose face-up top takes it, or an empty column when the card
// is not already the bottom card of its own. -1: nowhere.
int TapTarget(const std::vector<ColumnView>& columns, int from, int index);

// A drop also takes an empty column for a bottom card.
bool DropAccepts(const CardView& card, const ColumnView& target);

// The hint: the first run head, column by column, that a tap would move, and where to.
struct Move {
  int from = -1;
  int index = -1;
  int to = -1;
  bool Valid() const { return from >= 0; }
};
Move FindHint(const std::vector<ColumnView>& columns);

// The deal: tableau card i (0..39) goes to column i mod 8; the other 64 form the stock in
// groups of 8, group g lying 0.2 * g to the left of the first.
int DealColumnOf(int i);

// The Spider score: 10 for every card that reached the runs pile.
int ScoreOfRunsPile(int cards);

}  // namespace SPIDER
