// StandardSolver: thoughtful standard Klondike (one deck, every card known, unlimited passes,
// the player picks where a card goes) searched to a win or to a proof that none exists.
//
// What keeps the search small:
// - the stock is never tapped in the search: a move takes any waste card the taps can bring to
//   the top straight to its place (with draw 1 every stock card can, so where the waste stands
//   is not part of the position);
// - cards no move could ever want back go home at once (both cards of the other colour one
//   rank lower already home, and the same colour two ranks lower);
// - columns and foundations that trade places are one position, and a bare King never moves
//   to another empty column;
// - a run is split off a column only when the card it uncovers has somewhere to go (home, or a
//   card that can go on it), and a card comes back from a foundation only when it is not safe;
// - moves are tried best first (cards home, face-down cards uncovered from the deepest column,
//   waste cards into play), depth first, every position once.
// Lost therefore means: every position the search's moves reach was seen without a win.
#pragma once

#include "tools/solver/KlondikeSolver.h"

namespace solver {

struct StandardLimits {
  double seconds = 2.0;         // wall time one deal may take
  long nodeBudget = 100000000;  // positions one deal may expand
};

struct StandardSolution {
  Outcome outcome = Outcome::Unresolved;
  std::vector<Move> line;  // the won line in the game's own moves (stock taps included)
  long nodes = 0;
  double seconds = 0;
};

StandardSolution SolveStandard(const Position& start, int drawCount, const StandardLimits& limits = {});

}  // namespace solver
