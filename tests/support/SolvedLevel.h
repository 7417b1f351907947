// SolvedLevel: a dealt Klondike level played by the moves a solver finds on it, with the taps a
// player would make, so tests reach a real win instead of a table laid out by hand.
#pragma once

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Enums.h"
#include "support/GameHarness.h"
#include "tools/solver/KlondikeSolver.h"

namespace testing_support {

// The seven tableau columns, left to right, in the solver's column order.
inline const std::vector<Enums::IdTransformCard> kKlondikeColumns = {
    Enums::IdTransformCard::TransformCards_A, Enums::IdTransformCard::TransformCards_B,
    Enums::IdTransformCard::TransformCards_C, Enums::IdTransformCard::TransformCards_D,
    Enums::IdTransformCard::TransformCards_E, Enums::IdTransformCard::TransformCards_G,
    Enums::IdTransformCard::TransformCards_H};

// What a move waits for once its card has had half a second to fly.
enum class MoveSettles {
  DrawingEnds,  // the game leaves Drawing
  PlayingAgain  // the game is back in Playing
};

class LevelPlayer {
 public:
  explicit LevelPlayer(GameHarness& game) : game_(game) {}

  // The table as it lies now, as the solver sees it.
  static solver::Position TableNow();
  // The card a solver move touches, on the table as it lies now; none for the stock.
  static CardBehaviour* CardFor(const solver::Move& move);
  // The level's draw count and the difficulty in play.
  static solver::Rules RulesOf(int level);

  // Plays one move with the player's hand and lets it settle, up to 120 frames.
  void Play(const solver::Move& move, MoveSettles settles = MoveSettles::DrawingEnds);

 private:
  GameHarness& game_;
};

}  // namespace testing_support
