// SpiderPlayer: a scripted Spider player for measuring the difficulties. It takes its deals
// exactly as the game takes them (the game's own suit choice, card pool and deal order) and
// plays them on the Spider laws the game's rules objects ask: a picked-up card carries the run
// of its suit above it onto a face-up top one higher in its suit or onto an empty column; a
// run leaves only when a move arrives on its column; a row deals one card to each column.
//
// The player is greedy: it makes the move that leaves the best table by a simple judgement
// (runs done, hidden cards, empty columns, links of one suit), never returns to a table it
// has seen, and deals a row when no move helps. It does not look ahead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "rules/spider/SpiderLaws.h"

namespace engine {
class Engine;
}

namespace spider_player {

struct Table {
  std::vector<SPIDER::ColumnView> columns;
  std::vector<SPIDER::CardView> stock;  // the top card last
  int runs = 0;
};

struct GameResult {
  bool won = false;
  int moves = 0;  // moves the game's moves budget would have spent
  int rows = 0;
};

// Lays 104 cards in deal order out as the game deals them.
Table DealTable(const std::vector<SPIDER::CardView>& cards);

// Plays the table to a win or until nothing helps and the stock is empty.
GameResult Play(Table table, int moveLimit = 3000);

// Deals as the game deals: one per process, from one thread.
class GameDealer {
 public:
  GameDealer();
  ~GameDealer();
  GameDealer(const GameDealer&) = delete;
  GameDealer& operator=(const GameDealer&) = delete;

  std::vector<SPIDER::CardView> Deal(Enums::ModeGame mode, uint64_t seed);

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace spider_player
