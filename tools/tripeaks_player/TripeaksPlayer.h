// TripeaksPlayer: a scripted TriPeaks player. Its dealer boots the game headless and takes each
// deal exactly as a TriPeaks game does (the difficulty's suits from the card pool, the game's
// deal order, the columns served in turn); the player then plays that deal on the game's own
// laws, seeing only what a player sees: the column tops and the waste card.
//
// Its way of playing: play a column top whenever one plays, choosing the one that leaves the
// most plays among the other visible tops and, between equals, the one that uncovers most;
// draw from the stock when nothing plays; give up when the stock is empty and nothing plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "rules/tripeaks/TripeaksLaws.h"

namespace engine {
class Engine;
}

namespace tripeaks_player {

// The 104 cards of one deal in deal order: the first 56 go to the columns, the rest to the stock.
using Deal = std::vector<TRIPEAKS::CardView>;

class Dealer {
 public:
  Dealer();
  ~Dealer();
  Dealer(const Dealer&) = delete;
  Dealer& operator=(const Dealer&) = delete;

  Deal DealOf(Enums::ModeGame mode, uint64_t seed);

 private:
  std::unique_ptr<engine::Engine> engine_;
};

struct GameResult {
  bool won = false;
  int plays = 0;  // column cards played: the moves the game's budget counts
  int draws = 0;  // stock taps, which spend no move
  int score = 0;  // Contains.Score at the end
};

GameResult Play(const Deal& deal, Enums::ModeGame mode, int columns = TRIPEAKS::kColumns);

}  // namespace tripeaks_player
