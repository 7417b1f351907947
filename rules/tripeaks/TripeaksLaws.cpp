/*
 * Decides plays, tappable runs, hints, deal shares and scores from plain values alone, keeping no
 * state. HintColumn tests column tops through Plays, which combines the value test with the suit
 * test of the mode.
 */
#include "rules/tripeaks/TripeaksLaws.h"

#include "core/Contains.h"

namespace TRIPEAKS {

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;

bool IsBlack(Enums::CardType suit) { return suit == Enums::CardType::Club || suit == Enums::CardType::Spade; }
bool IsRed(Enums::CardType suit) { return suit == Enums::CardType::Heart || suit == Enums::CardType::Diamond; }

// The marking walk's link: the card beneath joins the tappable run when it continues it.
bool Continues(const CardView& above, const CardView& beneath) {
  return beneath.faceUp && beneath.suit == above.suit && beneath.value == above.value + 1;
}

}  // namespace

bool AreNeighbours(int value, int otherValue) {
  // A 5 goes with a 4 or a 6; the second test closes the circle, so 13 goes with 1.
  if (value == otherValue + 1 || value == otherValue - 1) return true;
  return (value == kKing && otherValue == kAce) || (value == kAce && otherValue == kKing);
}

bool IsSameColour(Enums::CardType suit, Enums::CardType otherSuit) {
  // A suit that is neither black nor red matches nothing, not even itself.
  return (IsBlack(suit) && IsBlack(otherSuit)) || (IsRed(suit) && IsRed(otherSuit));
}

bool Plays(const CardView& card, const CardView& waste, Enums::ModeGame mode) {
  // A 5 of hearts on a 6 of diamonds passes in Medium and fails in Hard.
  if (!AreNeighbours(card.value, waste.value)) return false;
  switch (mode) {
    case Enums::ModeGame::Medium:
      return IsSameColour(card.suit, waste.suit);
    case Enums::ModeGame::Hard:
      return card.suit == waste.suit;
    default:
      return true;
  }
}

std::vector<Enums::StateCard> MarkColumn(const ColumnView& column) {
  std::vector<Enums::StateCard> states(column.size(), Enums::StateCard::Locking);
  if (column.empty() || !column.back().faceUp) return states;
  size_t i = column.size() - 1;
  states[i] = Enums::StateCard::None;
  while (i > 0 && column[i].faceUp) {
    // Bottom first, face-up 9 of spades, 6 of hearts, 5 of hearts give Locking, None, None. One
    // Locking card locks all beneath it, since a card joins only under a None. Runs do not wrap:
    // an Ace beneath a King stays locked.
    const bool joins = states[i] == Enums::StateCard::None && Continues(column[i], column[i - 1]);
    states[i - 1] = joins ? Enums::StateCard::None : Enums::StateCard::Locking;
    --i;
  }
  return states;
}

int HintColumn(const std::vector<ColumnView>& columns, const std::optional<CardView>& waste, Enums::ModeGame mode) {
  if (!waste) return -1;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].empty()) continue;
    if (Plays(columns[i].back(), *waste, mode)) return static_cast<int>(i);
  }
  return -1;
}

int DealColumnOf(int i, int columns) { return columns > 0 ? i % columns : 0; }

int CardsDealtTo(int column, int columns) {
  if (columns <= 0 || column < 0 || column >= columns) return 0;
  // With ten columns, 56 / 10 is 5 and the remainder 6: columns 0 to 5 get six cards, 6 to 9 get
  // five.
  return kTableauCards / columns + (column < kTableauCards % columns ? 1 : 0);
}

int PlayScore(bool emptiesColumn) {
  return Contains::ScoreResultCards + (emptiesColumn ? Contains::ScoreResultClear : 0);
}

}  // namespace TRIPEAKS
