// GameDealer: deals taken exactly as the game takes them, so the solver plays the deals a player
// meets. It boots the game headless (memory-only settings store), then for each deal stores the
// level, reseeds the one random source, takes the level's suits from the card pool, orders them
// with the game's deal order and reads them off, and gives the cards back to the pool in the
// order they were taken, so that every deal starts from a pool like the one a fresh run has.
// One dealer per process, used from one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/solver/KlondikeSolver.h"

namespace engine {
class Engine;
}

namespace solver {

class GameDealer {
 public:
  GameDealer();
  ~GameDealer();
  GameDealer(const GameDealer&) = delete;
  GameDealer& operator=(const GameDealer&) = delete;

  // The 52 cards of a ladder level's deal in deal order (Medium up to level 57, Hard above).
  std::vector<Card> DealOfLevel(int level, uint64_t seed);

 private:
  std::unique_ptr<engine::Engine> engine_;
};

// A standard game: one deck shuffled by the seed, in deal order.
std::vector<Card> StandardDeal(uint64_t seed);

// The game's difficulty for a ladder level, as its start button sets it.
Enums::ModeGame ModeOfLevel(int level);

}  // namespace solver
