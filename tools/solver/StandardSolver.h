// StandardSolver: thoughtful standard Klondike (one deck, every card known, unlimited passes,
// the player picks where a card goes) searched to a win or to a proof that none exists.
//
// What keeps the search small, each rule one that no win needs to break:
// - the stock is never tapped in the search: a move takes any waste card the taps can bring to
//   the top straight to its place (with draw 1 every stock card can, so where the waste stands
//   is not part of the position; with draw 3 the waste lengths the taps lead round to are one
//   position), and once a waste left off that round (by a card taken from it) is met, so are
//   the wastes its taps lead to with the same table: three, six … cards longer, and the round;
// - cards no move could ever want back go home at once (both cards of the other colour one
//   rank lower already home, and the same colour two ranks lower), and so do cards that could
//   come back from their foundation to where they lay whenever they are wanted there: a
//   column's top lying on a face-up card, when a move has just made it the top or the next of
//   its suit (not when it came back itself), and with draw 1 a stock card whose card below on
//   the foundation is one of the first kind;
// - columns and foundations that trade places are one position, and a bare King never moves
//   to another empty column;
// - a move that only pays off through the next one must be followed by it: a run split off a
//   column by a move that sends the uncovered card home, lays a card on it or moves it on, a
//   column emptied by a King coming into it, and with draw 1 a stock card laid on a column by a
//   card laid on it, not by moving it on with or without the run it lies on (any win can be
//   reordered so, since the card stays in reach); the move that lays the card pays even when
//   that card goes home at once with the cards it let go;
// - a card never comes back from a foundation once no move could want it back (as above);
// - a position where some cards can never leave their places (each one's ways out all lie under
//   cards of that set) is dropped: those cards never go home;
// - positions are tried best first (cards left to go home, face-down cards counting two), every
//   position once, by a 64-bit key; the same search is also run in random orders, since a deal
//   that keeps one order busy for minutes is often settled at once by another;
// - with draw 3 the deal is also searched with draw 1, which can play every card draw 3 can in
//   the same order: a deal lost there is lost, and that proof is often far shorter; a deal won
//   there cannot be proven lost by it nor by the looser game below, so when its first stretch
//   wins, their time goes to the draw-3 searches.
// - the deal is also searched as a looser game in which the stock cards are stepping stones that
//   need no laying (SolveWithFreeStock): where they lie is not part of its tables, and every real
//   move is one of its moves or changes nothing in it, so a deal lost there is lost, and that
//   proof is often far shorter still. Where it wins, it is searched again with the stock cards
//   a line held left lying on the card under them once the card on them leaves, which proves
//   more deals lost.
// Lost therefore means: no win exists, unless two positions' keys collided (less than two
// chances in a million per deal at the up to eight million keys a search meets in two seconds).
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

// One search of the deal in the random order drawn from `seed` (0: the plain order): the same
// verdicts, found in another order. SolveStandard runs the plain one and many short ones (and
// with draw 3 one of the deal with draw 1).
StandardSolution SolveStandardInOrder(const Position& start, int drawCount, uint64_t seed,
                                      const StandardLimits& limits = {});

// What becomes of the stock cards a line holds when the card on them moves away or goes home:
// free again at once (`Vanish`), or left lying bare on the card under them (`Stay`) until they
// are moved on or sent home, which is closer to the real game and has more tables.
enum class LaidStock { Vanish, Stay };

// The looser game SolveStandard also searches: the cards still in the stock are stepping stones
// that need no laying, so a card may go onto any card (or into an empty column) that a line of
// them could join it to, as long as no two lines need the same stock card. Lost there means lost
// with draw 1 and 3; Won says nothing of the deal.
Outcome SolveWithFreeStock(const Position& start, const StandardLimits& limits = {},
                           LaidStock laid = LaidStock::Vanish);

}  // namespace solver
