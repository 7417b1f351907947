// FairPlayer: a Klondike player that knows only what the screen shows (VisibleView) and plays
// the game's own moves as a careful person would: it looks a few moves ahead over the cards it
// can see, weighs the tables it could reach (target slots filled, the target suits built up,
// face-down cards turned, columns emptied, the talon thinned), and taps the stock when nothing
// it can see gets it further. It never goes back to a table it has already had in front of it,
// so a game ends: won, or given up when no new table is left to try.
//
// PlayFair is the referee that holds the real deal: it shows the player its view, plays the
// chosen move on the real table and remembers which stock cards have been turned.
#pragma once

#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/VisibleView.h"

namespace solver {

struct FairStyle {
  int depth = 3;          // moves looked ahead, the one chosen included
  double moveCost = 3.0;  // what one move of the budget is worth against the table's gains
  // With nothing in sight to gain and the stock gone round with nothing new, try the best new
  // table anyway (at most this many times in a row) before giving up.
  int tries = 20;
  // What each card lying on a face-up card still wanted home costs: covered cards must be
  // moved off again before it can go.
  double buried = 0.0;
};

class FairPlayer {
 public:
  FairPlayer(const Rules& rules, const Goal& goal, const FairStyle& style = {});

  // The move to play on the table the view shows; none when the player sees nothing new to try.
  std::optional<Move> Choose(const VisibleView& view);

  // How good a table looks (higher is better): what the look-ahead maximises.
  double Worth(const Position& table) const;

 private:
  double LookAhead(const Position& table, int depth);
  bool WorthLookingAt(const Position& table, const Move& move) const;

  Rules rules_;
  Goal goal_;
  FairStyle style_;
  std::unordered_set<uint64_t> visited_;
  std::vector<std::vector<Move>> moves_;  // one list per look-ahead depth
  int triesInARow_ = 0;
  std::array<int, 8> need_{};  // by suit: the highest target card of that suit (13: every card)
};

// The real table a fair player plays on: it shows the view, plays moves and keeps count of the
// stock cards that have been turned (a card the waste has shown stays known on later passes).
class FairTable {
 public:
  explicit FairTable(const Position& deal) : truth_(deal) {}

  VisibleView View() const { return VisibleView::Of(truth_, seen_); }
  void Play(const Move& move, const Rules& rules, const Goal& goal);
  bool IsWon(const Goal& goal) const { return solver::IsWon(truth_, goal); }

 private:
  Position truth_;
  int seen_ = 0;
};

struct FairGame {
  Outcome outcome = Outcome::Unresolved;  // Lost: the player gave up; Unresolved: the move cap
  std::vector<Move> line;
};

// Plays the deal with a fair player until it is won, the player gives up or `moveCap` moves.
FairGame PlayFair(const Position& deal, const Rules& rules, const Goal& goal, int moveCap = 1500,
                  const FairStyle& style = {});

}  // namespace solver
