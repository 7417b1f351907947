/*
 * Plays Spider deals by a greedy rule and draws those deals from a booted game engine. GameDealer
 * turns a mode and a seed into a card list, DealTable lays it out, and Play repeats one decision
 * until the game ends: BestChoice tries each move on a copy of the table and scores it with Judge,
 * then Play applies the choice or deals a row. Play records the key of every table it reaches in
 * one set, and BestChoice reads that set to avoid going back.
 */
#include "tools/spider_player/SpiderPlayer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "rules/common/GamePlayFrame.h"
#include "scenes/Scenes.h"

namespace spider_player {

namespace {

using SPIDER::CardView;
using SPIDER::ColumnView;

// Moves the cards from `index` to the end of column `from` onto column `to`. Apply uses the fields
// unchecked, so the -1 defaults must be replaced first.
struct Step {
  int from = -1;
  int index = -1;
  int to = -1;
};

void TurnTops(Table& table) {
  for (ColumnView& column : table.columns) {
    if (!column.empty()) column.back().faceUp = true;
  }
}

// The move as the game makes it: the card and what it carries go over; on arrival a completed
// run on the target leaves; then every column's top turns.
void Apply(Table& table, const Step& step) {
  // The two columns must differ, because a vector cannot insert a range of its own elements into
  // itself. The callers skip `to == from`.
  ColumnView& from = table.columns[static_cast<size_t>(step.from)];
  ColumnView& to = table.columns[static_cast<size_t>(step.to)];
  to.insert(to.end(), from.begin() + step.index, from.end());
  from.erase(from.begin() + step.index, from.end());
  if (SPIDER::EndsInCompletedRun(to)) {
    to.erase(to.end() - SPIDER::kRunLength, to.end());
    ++table.runs;
  }
  // This comes last because both the move and the removal of a run can uncover a face-down card.
  TurnTops(table);
}

// Deals from the back of the stock, starting at column 0, and stops early when the stock runs out.
// TurnTops then shows the new cards. A run completed here is not taken off; OfferAceRoundTrip
// deals with that.
void DealRow(Table& table) {
  for (size_t c = 0; c < table.columns.size() && !table.stock.empty(); ++c) {
    table.columns[c].push_back(table.stock.back());
    table.stock.pop_back();
  }
  TurnTops(table);
}

// Higher is better. Turning a hidden card (40) outweighs an empty column and a new link together
// (25 + 12 = 37). With 2 runs, 5 hidden cards, 1 empty column and 10 links the value is 20000 -
// 200 + 25 + 120 = 19945.
int Judge(const Table& table) {
  int hidden = 0;
  int empty = 0;
  int links = 0;
  for (const ColumnView& column : table.columns) {
    if (column.empty()) ++empty;
    for (size_t i = 0; i < column.size(); ++i) {
      if (!column[i].faceUp) ++hidden;
      if (i > 0 && SPIDER::Fits(column[i], column[i - 1])) ++links;
    }
  }
  return 10000 * table.runs - 40 * hidden + 25 * empty + 12 * links;
}

// Column order and the face-up state are part of the key, so the same columns in another order
// count as a different table.
std::string KeyOf(const Table& table) {
  std::string key;
  for (const ColumnView& column : table.columns) {
    for (const CardView& card : column) {
      key.push_back(static_cast<char>(card.value + 16 * static_cast<int>(card.suit) + (card.faceUp ? 100 : 0)));
    }
    key.push_back('|');
  }
  // The size is enough here: within one game cards only leave the back of the stock, so its size
  // tells which cards remain.
  key.push_back(static_cast<char>(table.stock.size()));
  return key;
}

// Every move a player could make: any card of a column's movable run, with what it carries,
// onto a column that takes it. A whole column onto an empty one changes nothing.
std::vector<Step> MovesOf(const Table& table) {
  std::vector<Step> moves;
  const int count = static_cast<int>(table.columns.size());
  for (int from = 0; from < count; ++from) {
    const ColumnView& column = table.columns[static_cast<size_t>(from)];
    const int head = SPIDER::RunHead(column);
    if (head < 0) continue;
    for (int index = head; index < static_cast<int>(column.size()); ++index) {
      bool emptyOffered = false;
      for (int to = 0; to < count; ++to) {
        if (to == from) continue;
        const ColumnView& target = table.columns[static_cast<size_t>(to)];
        if (!SPIDER::DropAccepts(column[static_cast<size_t>(index)], target)) continue;
        // One empty column is as good as another, so each card is offered only the first: with
        // columns 3 and 7 empty, only 3.
        if (target.empty() && (index == 0 || emptyOffered)) continue;
        emptyOffered = emptyOffered || target.empty();
        moves.push_back({from, index, to});
      }
    }
  }
  return moves;
}

// No steps means that no move was found. The value starts at the smallest int so that any real
// candidate beats it.
struct Choice {
  std::vector<Step> steps;
  int value = std::numeric_limits<int>::min();
};

// A run that a row completed leaves only once its Ace goes away and comes back: one choice of
// two moves.
void OfferAceRoundTrip(const Table& table, Choice& best, const std::unordered_set<std::string>& seen) {
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (!SPIDER::EndsInCompletedRun(table.columns[c])) continue;
    const int ace = static_cast<int>(table.columns[c].size()) - 1;
    for (size_t to = 0; to < table.columns.size(); ++to) {
      if (to == c || !SPIDER::DropAccepts(table.columns[c].back(), table.columns[to])) continue;
      Table after = table;
      const Step away{static_cast<int>(c), ace, static_cast<int>(to)};
      Apply(after, away);
      const Step back{static_cast<int>(to), static_cast<int>(after.columns[to].size()) - 1, static_cast<int>(c)};
      Apply(after, back);
      const int value = Judge(after);
      // Only the table after both moves is judged and looked up, so a poor or already seen table
      // halfway does not rule the pair out.
      if (value > best.value && !seen.count(KeyOf(after))) best = {{away, back}, value};
    }
  }
}

// Ties keep the first move found, in the order of MovesOf: lowest source column, then lowest
// index, then lowest target. The best value may still be below that of the present table; Play
// decides whether to accept it.
Choice BestChoice(const Table& table, const std::unordered_set<std::string>& seen) {
  Choice best;
  for (const Step& step : MovesOf(table)) {
    Table after = table;
    Apply(after, step);
    if (seen.count(KeyOf(after))) continue;
    const int value = Judge(after);
    if (value > best.value) best = {{step}, value};
  }
  OfferAceRoundTrip(table, best, seen);
  return best;
}

}  // namespace

// The cards after the tableau go into the stock in list order, so the last card of the list is the
// first one DealRow takes. Any faceUp passed in is cleared, and only the column tops are turned.
Table DealTable(const std::vector<CardView>& cards) {
  Table table;
  table.columns.resize(SPIDER::kColumns);
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    CardView card = cards[static_cast<size_t>(i)];
    card.faceUp = false;
    if (i < SPIDER::kTableauCards) {
      table.columns[static_cast<size_t>(SPIDER::DealColumnOf(i))].push_back(card);
    } else {
      table.stock.push_back(card);
    }
  }
  TurnTops(table);
  return table;
}

// Neutral moves are allowed for a while, to untangle a table; then a row is dealt.
GameResult Play(Table table, int moveLimit) {
  constexpr int kNeutralMovesBeforeRow = 12;
  GameResult result;
  std::unordered_set<std::string> seen{KeyOf(table)};
  int neutral = 0;
  while (table.runs < SPIDER::kRuns && result.moves < moveLimit) {
    const int now = Judge(table);
    const Choice choice = BestChoice(table, seen);
    const bool helps = !choice.steps.empty() && choice.value > now;
    // A choice that does not raise the value is taken at most 12 times in a row while the stock
    // has cards. With the stock empty the limit is 48, since no row is left to deal. A helping
    // move or a row sets the count back to 0.
    const bool untangles = !choice.steps.empty() && !helps && neutral < kNeutralMovesBeforeRow;
    if (helps || untangles || (table.stock.empty() && !choice.steps.empty() && neutral < 4 * kNeutralMovesBeforeRow)) {
      for (const Step& step : choice.steps) Apply(table, step);
      result.moves += static_cast<int>(choice.steps.size());
      neutral = helps ? 0 : neutral + 1;
      seen.insert(KeyOf(table));
      continue;
    }
    if (table.stock.empty()) break;
    DealRow(table);
    ++result.rows;
    neutral = 0;
    // A row changes the stock size within the key, so tables seen before it no longer rule out any
    // move.
    seen.insert(KeyOf(table));
  }
  result.won = table.runs == SPIDER::kRuns;
  return result;
}

// Deal uses this engine's random generator and the game's card pool, so the game is booted and run
// for one frame of 1/60 second here, before the first deal.
GameDealer::GameDealer() {
  engine::EngineConfig config;
  engine_ = std::make_unique<engine::Engine>(config);
  scenes::BootGame(*engine_);
  engine_->Iterate(1.0f / 60.0f);
  if (auto manager = GameManager::Instance()) manager->SetGameType(Enums::GameScenes::Spider);
}

// Defined here because the header only declares engine::Engine, and unique_ptr needs the full type
// to delete it.
GameDealer::~GameDealer() = default;

std::vector<CardView> GameDealer::Deal(Enums::ModeGame mode, uint64_t seed) {
  // Seeding comes before the cards are taken and ordered, so the random numbers drawn for a deal
  // start from its own seed and not from where the last deal stopped.
  engine_->random.Seed(seed);
  rules::CardList taken;
  rules::TakeSuits(taken, rules::SpiderSuits(mode));
  rules::CardList dealt = taken;
  rules::OrderForDeal(dealt);
  std::vector<CardView> order;
  order.reserve(dealt.size());
  for (const auto& card : dealt) order.push_back({card->GetTypeCards(), card->GetValue(), false});
  auto pool = PoolSystem::Instance();
  // The cards go back in the order they were taken, which is why `taken` is kept apart from the
  // reordered `dealt`. The returned views carry suit and value, so they do not need the cards any
  // more.
  for (const auto& card : taken) pool->ReturnToPool(card);
  return order;
}

}  // namespace spider_player
