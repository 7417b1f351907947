/*
 * Plays a solitaire deal using only what a player at the table could know, and records the moves.
 * PlayFair keeps the true deal in a FairTable, which hands out a masked view each turn, takes back
 * the chosen move and applies it to the real cards. The player scores positions with a weighted
 * sum, searches a few moves deep on copies of the view, and remembers the positions it has faced
 * so that it does not circle. That memory and the count of fruitless tries last for one game, so a
 * new game needs a new player.
 */
#include "tools/solver/FairPlayer.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace solver {

// [SECTION] The view

VisibleView VisibleView::Of(const Position& truth, int seenTalon) {
  VisibleView view;
  view.table_ = truth;
  for (Column& column : view.table_.columns) {
    for (int i = 0; i < column.down; ++i) column.cards[i] = kUnseenCard;
  }
  // Talon cards before wastePos have been turned already, so the seen count can't be lower than
  // that, nor higher than the talon is long.
  view.seenTalon_ = std::clamp<int>(seenTalon, truth.wastePos, truth.talonSize);
  for (int p = view.seenTalon_; p < truth.talonSize; ++p) view.table_.talon[p] = kUnseenCard;
  return view;
}

// [SECTION] The player

namespace {

// LookAhead stops at this score, so the other terms of Worth must never add up to it.
constexpr double kWon = 1e6;
constexpr double kSlot = 1000.0;
constexpr double kNeededHome = 40.0;  // a card home on the way to a target
constexpr double kOtherHome = 8.0;    // any other card home: room on the table
constexpr double kFaceDown = 25.0;
constexpr double kColumnToClear = 10.0;
constexpr double kEmptyColumn = 12.0;
constexpr double kTalonThinned = 4.0;

// Moves in the order a player would try them when they look equally good.
int Preference(const Move& move) {
  switch (move.kind) {
    case MoveKind::TableauToFoundation:
    case MoveKind::WasteToFoundation:
      return 0;
    case MoveKind::TableauToColumn:
      return 1;
    case MoveKind::WasteToColumn:
      return 2;
    case MoveKind::FoundationToColumn:
      return 3;
    case MoveKind::Stock:
      return 4;
  }
  return 5;
}

}  // namespace

FairPlayer::FairPlayer(const Rules& rules, const Goal& goal, const FairStyle& style)
    : rules_(rules), goal_(goal), style_(style), moves_(static_cast<size_t>(std::max(1, style.depth)) + 1) {
  // Without a target row each suit must go up to 13. With one, a suit takes its highest entry, and
  // a suit with no entry stays at 0.
  need_.fill(goal.row == nullptr ? 13 : 0);
  if (goal.row == nullptr) return;
  for (const LevelTargetEntry& entry : goal.row->entries) {
    int& need = need_[static_cast<size_t>(entry.suit) & 7];
    need = std::max(need, entry.value);
  }
}

double FairPlayer::Worth(const Position& table) const {
  if (IsWon(table, goal_)) return kWon;
  double worth = kSlot * std::popcount(static_cast<unsigned>(table.slots));
  for (const Foundation& foundation : table.foundations) {
    if (foundation.height == 0) continue;
    const int need = need_[static_cast<size_t>(SuitOf(foundation.top))];
    const int height = foundation.height;
    // With need 3 and height 5 this adds 40 * 3 + 8 * 2 = 136.
    worth += kNeededHome * std::min(height, need) + kOtherHome * std::max(0, height - need);
  }
  for (const Column& column : table.columns) {
    if (style_.buried > 0) {
      // Charges each needed face-up card for the cards lying on it: in a column of 6, index 3
      // costs 2 * buried. The last card is free to move and costs nothing.
      for (int i = column.down; i + 1 < column.size; ++i) {
        const Card card = column.cards[i];
        if (card != kUnseenCard && ValueOf(card) <= need_[static_cast<size_t>(SuitOf(card)) & 7]) {
          worth -= style_.buried * (column.size - 1 - i);
        }
      }
    }
    worth -= kFaceDown * column.down;
    if (column.down > 0) worth -= kColumnToClear;
    if (column.size == 0) worth += kEmptyColumn;
  }
  worth -= kTalonThinned * table.talonSize;
  return worth;
}

// A stock tap that turns only blanks shows nothing to plan with: it is worth trying for real,
// not in the head.
bool FairPlayer::WorthLookingAt(const Position& table, const Move& move) const {
  if (move.kind != MoveKind::Stock) return true;
  if (table.wastePos >= table.talonSize) return table.talonSize > 0 && table.talon[0] != kUnseenCard;
  return table.talon[table.wastePos] != kUnseenCard;
}

double FairPlayer::LookAhead(const Position& table, int depth) {
  double best = Worth(table);
  if (depth <= 0 || best >= kWon) return best;
  // One list per depth, because the recursive call fills its own while this loop is still reading.
  std::vector<Move>& moves = moves_[static_cast<size_t>(depth)];
  LegalMoves(table, rules_, moves);
  for (size_t i = 0; i < moves.size(); ++i) {
    const Move move = moves[i];
    if (!WorthLookingAt(table, move)) continue;
    Position next = table;
    Apply(next, move, rules_, goal_);
    best = std::max(best, LookAhead(next, depth - 1) - style_.moveCost);
  }
  return best;
}

std::optional<Move> FairPlayer::Choose(const VisibleView& view) {
  const Position& table = view.Table();
  visited_.insert(PositionKey(table, rules_));
  std::vector<Move> moves;
  LegalMoves(table, rules_, moves);
  const double now = Worth(table);
  double best = -std::numeric_limits<double>::infinity();
  std::optional<Move> chosen;
  std::optional<Move> tap;
  for (const Move& move : moves) {
    Position next = table;
    Apply(next, move, rules_, goal_);
    // Positions are compared as the player sees them, and a move back to one already faced is
    // dropped, even if it is the only move.
    if (visited_.count(PositionKey(next, rules_)) != 0) continue;
    if (move.kind == MoveKind::Stock) tap = move;
    const double worth =
        IsWon(next, goal_) ? kWon : LookAhead(next, style_.depth - 1) - style_.moveCost - 1e-3 * Preference(move);
    if (worth > best) {
      best = worth;
      chosen = move;
    }
  }
  // Nothing in sight gains anything: turn the stock over rather than shuffle the table.
  const bool gains = best >= now - style_.moveCost + 1e-6;
  if (chosen && !gains && chosen->kind != MoveKind::Stock) {
    if (tap) return tap;
    if (triesInARow_ >= style_.tries) return std::nullopt;
    ++triesInARow_;
    return chosen;
  }
  if (gains) triesInARow_ = 0;
  return chosen;
}

// [SECTION] The referee

void FairTable::Play(const Move& move, const Rules& rules, const Goal& goal) {
  // Must be read before Apply moves wastePos. Turning the waste back over reveals nothing new.
  const bool tap = move.kind == MoveKind::Stock && truth_.wastePos < truth_.talonSize;
  const bool fromWaste = move.kind == MoveKind::WasteToFoundation || move.kind == MoveKind::WasteToColumn;
  Apply(truth_, move, rules, goal);
  if (tap) seen_ = std::max<int>(seen_, truth_.wastePos);
  // The played card leaves the talon, so the seen part shrinks with it: 6 seen become 5.
  if (fromWaste) --seen_;
}

FairGame PlayFair(const Position& deal, const Rules& rules, const Goal& goal, int moveCap, const FairStyle& style) {
  FairGame game;
  FairPlayer player(rules, goal, style);
  FairTable table(deal);
  while (true) {
    if (table.IsWon(goal)) {
      game.outcome = Outcome::Won;
      return game;
    }
    // Checked after the win, so a win on the last allowed move still counts.
    if (static_cast<int>(game.line.size()) >= moveCap) return game;
    const std::optional<Move> move = player.Choose(table.View());
    if (!move) {
      // Lost means that the player gave up, not that the deal can't be won.
      game.outcome = Outcome::Lost;
      return game;
    }
    table.Play(*move, rules, goal);
    game.line.push_back(*move);
  }
}

}  // namespace solver
