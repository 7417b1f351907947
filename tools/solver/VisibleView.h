// VisibleView: a Klondike table as the screen shows it. Face-down cards and the stock cards no
// stock tap has turned yet are blanks (kUnseenCard): the view keeps their number and places,
// never their faces. The fair player is handed only this type, so nothing it computes can
// depend on a card the screen has not shown.
#pragma once

#include "tools/solver/KlondikeSolver.h"

namespace solver {

// A blank: suit 0, value 15. No law takes it anywhere and nothing goes on it, so the game's
// own move list and play (LegalMoves, Apply) work on a view unchanged.
constexpr Card kUnseenCard = 0x0f;

class VisibleView {
 public:
  // What the screen shows of `truth` when the first `seenTalon` cards of its talon (the waste
  // and, after a turn of the waste, the stock cards drawn on an earlier pass) have been shown.
  static VisibleView Of(const Position& truth, int seenTalon);

  // The table with every unseen card blanked.
  const Position& Table() const { return table_; }
  int SeenTalon() const { return seenTalon_; }

 private:
  VisibleView() = default;

  Position table_;
  int seenTalon_ = 0;
};

}  // namespace solver
