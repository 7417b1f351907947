/*
 * Plays TriPeaks deals by a greedy rule and takes the deals from a booted game engine.
 * Dealer::DealOf turns a mode and a seed into a card list; Play lays it out, then puts the top
 * that ChoosePlay picks on the waste, or draws from the stock when no top plays. It ends when the
 * columns are empty or when neither a play nor a draw is left.
 */
#include "tools/tripeaks_player/TripeaksPlayer.h"

#include <optional>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "rules/common/GamePlayFrame.h"
#include "scenes/Scenes.h"

namespace tripeaks_player {

namespace {

using TRIPEAKS::CardView;
using TRIPEAKS::ColumnView;

struct Table {
  std::vector<ColumnView> columns;
  std::vector<CardView> stock;  // top card last
  // Without a value until the first draw; ChoosePlay then returns -1, so a game opens with a draw.
  std::optional<CardView> waste;
};

// The first kTableauCards cards go to the columns and the rest to the stock in list order, so the
// last card of the deal is drawn first. A shorter deal only leaves the columns less full.
Table LayOut(const Deal& deal, int columns) {
  Table table;
  table.columns.resize(static_cast<size_t>(columns));
  for (int i = 0; i < TRIPEAKS::kTableauCards && i < static_cast<int>(deal.size()); ++i) {
    table.columns[static_cast<size_t>(TRIPEAKS::DealColumnOf(i, columns))].push_back(deal[static_cast<size_t>(i)]);
  }
  for (size_t i = TRIPEAKS::kTableauCards; i < deal.size(); ++i) table.stock.push_back(deal[i]);
  for (ColumnView& column : table.columns) {
    if (!column.empty()) column.back().faceUp = true;
  }
  return table;
}

bool Cleared(const Table& table) {
  for (const ColumnView& column : table.columns) {
    if (!column.empty()) return false;
  }
  return true;
}

// How many other visible tops would play once column c's top lies on the waste.
int FollowUps(const Table& table, size_t c, Enums::ModeGame mode) {
  const CardView played = table.columns[c].back();
  int count = 0;
  for (size_t o = 0; o < table.columns.size(); ++o) {
    if (o == c || table.columns[o].empty()) continue;
    if (TRIPEAKS::Plays(table.columns[o].back(), played, mode)) ++count;
  }
  return count;
}

// The column to play, or -1 when no top plays.
int ChoosePlay(const Table& table, Enums::ModeGame mode) {
  if (!table.waste) return -1;
  int best = -1;
  int bestFollowUps = -1;
  size_t bestHidden = 0;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c].empty() || !TRIPEAKS::Plays(table.columns[c].back(), *table.waste, mode)) continue;
    const int followUps = FollowUps(table, c, mode);
    const size_t hidden = table.columns[c].size() - 1;
    // More follow-ups win, then more cards under the top, then the lower column. With one
    // follow-up each, a column hiding 3 cards beats one hiding 2. bestFollowUps starts at -1 so
    // that a play with no follow-up can still be chosen.
    if (followUps > bestFollowUps || (followUps == bestFollowUps && hidden > bestHidden)) {
      best = static_cast<int>(c);
      bestFollowUps = followUps;
      bestHidden = hidden;
    }
  }
  return best;
}

}  // namespace

Dealer::Dealer() {
  engine::EngineConfig config;
  engine_ = std::make_unique<engine::Engine>(config);
  scenes::BootGame(*engine_);
  engine_->Iterate(1.0f / 60.0f);
  if (auto manager = GameManager::Instance()) manager->SetGameType(Enums::GameScenes::Tripeaks);
}

Dealer::~Dealer() = default;

Deal Dealer::DealOf(Enums::ModeGame mode, uint64_t seed) {
  // Done before the cards are taken and ordered, so each deal starts from its own seed whatever
  // was dealt before.
  engine_->random.Seed(seed);
  rules::CardList taken;
  rules::TakeSuits(taken, rules::SpiderSuits(mode));
  rules::CardList dealt = taken;
  rules::OrderForDeal(dealt);
  Deal deal;
  deal.reserve(dealt.size());
  for (const auto& card : dealt) deal.push_back({card->GetTypeCards(), card->GetValue(), false});
  auto pool = PoolSystem::Instance();
  for (const auto& card : taken) pool->ReturnToPool(card);
  return deal;
}

GameResult Play(const Deal& deal, Enums::ModeGame mode, int columns) {
  Table table = LayOut(deal, columns);
  GameResult result;
  // Each pass takes one card from a column or from the stock and puts none back, so the loop ends
  // after at most as many passes as there are cards.
  while (!Cleared(table)) {
    const int c = ChoosePlay(table, mode);
    if (c >= 0) {
      ColumnView& column = table.columns[static_cast<size_t>(c)];
      // Copied before pop_back, which destroys the element that back() refers to.
      table.waste = column.back();
      column.pop_back();
      // Scored after the pop, so empty() tells whether this play cleared the column.
      result.score += TRIPEAKS::PlayScore(column.empty());
      if (!column.empty()) column.back().faceUp = true;
      ++result.plays;
      continue;
    }
    // A lost game keeps the score, plays and draws it has reached; only `won` is left unset.
    if (table.stock.empty()) return result;
    table.waste = table.stock.back();
    table.waste->faceUp = true;
    table.stock.pop_back();
    ++result.draws;
  }
  result.won = true;
  return result;
}

}  // namespace tripeaks_player
