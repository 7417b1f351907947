#include "tools/solver/StandardSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <queue>

#include "rules/klondike/KlondikeLaws.h"
#include "tools/solver/PositionTable.h"

namespace solver {

namespace {

constexpr Enums::ModeGame kMode = Enums::ModeGame::Hard;

Card TopOf(const Column& column) { return column.size == 0 ? 0 : column.cards[column.size - 1]; }

// Clubs and Spades (suits 1 and 4) are black. The standard game builds down in alternate colours.
constexpr bool IsBlack(Card card) { return (card >> 4) == 1 || (card >> 4) == 4; }

// A card's bit in a 52-bit set.
constexpr uint64_t BitOf(Card card) { return 1ull << ((static_cast<int>(card >> 4) - 1) * 13 + ValueOf(card) - 1); }

int FoundationFor(const Position& position, Card card) {
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    if (KLONDIKE::FitsOnFoundation(SuitOf(card), ValueOf(card), SuitOf(foundation.top), foundation.height)) return f;
  }
  return -1;
}

using Heights = std::array<int, 5>;  // cards home by suit

Heights HeightsOf(const Position& position) {
  Heights heights{};
  for (const Foundation& foundation : position.foundations) {
    if (foundation.height > 0) heights[static_cast<size_t>(SuitOf(foundation.top))] = foundation.height;
  }
  return heights;
}

// No card could ever want to go on this one once it is home.
bool IsSafe(const Heights& heights, Card card) {
  const int value = ValueOf(card);
  if (value <= 2) return true;
  const bool black = IsBlack(card);
  for (int s = 1; s <= 4; ++s) {
    if (s == static_cast<int>(SuitOf(card))) continue;
    const bool otherBlack = s == 1 || s == 4;
    const int need = otherBlack == black ? value - 2 : value - 1;
    if (heights[static_cast<size_t>(s)] < need) return false;
  }
  return true;
}

// The talon indices a run of stock taps can bring to the top of the waste, the top itself
// included, as a bit mask.
uint32_t ReachableWaste(const Position& position, int draw) {
  const int size = position.talonSize;
  if (size == 0) return 0;
  if (draw == 1) return size >= 32 ? ~0u : (1u << size) - 1;
  uint32_t reach = 0;
  const int start = position.wastePos;
  int at = start;
  if (at > 0) reach |= 1u << (at - 1);
  for (int step = 0; step < 2 * (size / draw + 2); ++step) {
    at = at < size ? std::min(at + draw, size) : 0;
    if (at == start) break;
    if (at > 0) reach |= 1u << (at - 1);
  }
  return reach;
}

// Plays a search move: a waste move's index names the talon card the taps bring up.
void Play(Position& position, const Move& move, int draw) {
  const Rules rules{draw, kMode, true};
  const Goal goal{};
  if (move.kind == MoveKind::WasteToFoundation || move.kind == MoveKind::WasteToColumn) {
    position.wastePos = static_cast<uint8_t>(move.index + 1);
    Apply(position, {move.kind, 0, 0, move.to}, rules, goal);
  } else {
    Apply(position, move, rules, goal);
  }
}

// Brings talon card `p` to the top of the waste by taps, each appended to `line`.
void TapTo(Position& position, int p, int draw, std::vector<Move>& line) {
  const Card wanted = position.talon[p];
  const Rules rules{draw, kMode, true};
  for (int taps = 0; taps < 2 * kTalonCards + 2; ++taps) {
    if (position.wastePos > 0 && position.talon[position.wastePos - 1] == wanted) return;
    const Move tap{MoveKind::Stock, 0, 0, 0};
    Apply(position, tap, rules, Goal{});
    line.push_back(tap);
  }
}

// Safe cards home; each one played is appended to `line` when there is one (with the taps a
// stock card needs). With draw 1 a safe card anywhere in the talon goes home too.
void Settle(Position& position, int draw, std::vector<Move>* line) {
  for (bool again = true; again;) {
    again = false;
    const Heights heights = HeightsOf(position);
    // The next card of each suit, when it is safe: the only cards that can go home here.
    std::array<bool, 0x50> wanted{};
    bool any = false;
    for (int s = 1; s <= 4; ++s) {
      const int value = heights[static_cast<size_t>(s)] + 1;
      if (value > 13) continue;
      const Card card = MakeCard(static_cast<Enums::CardType>(s), value);
      if (IsSafe(heights, card)) wanted[card] = any = true;
    }
    if (!any) return;
    for (int c = 0; c < kColumns && !again; ++c) {
      const Card top = TopOf(position.columns[c]);
      if (!wanted[top]) continue;
      const int f = FoundationFor(position, top);
      if (f < 0) continue;
      const Move move{MoveKind::TableauToFoundation, static_cast<uint8_t>(c),
                      static_cast<uint8_t>(position.columns[c].size - 1), static_cast<uint8_t>(f)};
      Play(position, move, draw);
      if (line) line->push_back(move);
      again = true;
    }
    const int first = draw == 1 ? 0 : std::max(0, position.wastePos - 1);
    const int last = draw == 1 ? position.talonSize : position.wastePos;
    for (int p = first; p < last && !again; ++p) {
      const Card card = position.talon[p];
      if (!wanted[card]) continue;
      const int f = FoundationFor(position, card);
      if (f < 0) continue;
      if (line) {
        TapTo(position, p, draw, *line);
        const Move move{MoveKind::WasteToFoundation, 0, 0, static_cast<uint8_t>(f)};
        Apply(position, move, Rules{draw, kMode, true}, Goal{});
        line->push_back(move);
      } else {
        Play(position, {MoveKind::WasteToFoundation, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(f)}, draw);
      }
      again = true;
    }
  }
}

// With draw 1 every stock card is in reach wherever the waste stands, so the search keeps the
// waste turned back: one position instead of one per waste length.
void Normalise(Position& position, int draw) {
  if (draw == 1) position.wastePos = 0;
}

struct Ranked {
  Move move;
  int rank;
};

// The cards in play: face-up tableau cards, reachable waste cards, foundation tops.
uint64_t CardsInPlay(const Position& position, uint32_t reach) {
  uint64_t cards = 0;
  for (const Column& column : position.columns) {
    for (int i = column.down; i < column.size; ++i) cards |= BitOf(column.cards[i]);
  }
  for (int p = 0; p < position.talonSize; ++p) {
    if (reach >> p & 1u) cards |= BitOf(position.talon[p]);
  }
  for (const Foundation& foundation : position.foundations) {
    if (foundation.height > 0) cards |= BitOf(foundation.top);
  }
  return cards;
}

// Can a card in play other than `except` go on `card`?
bool SomethingFits(uint64_t inPlay, Card card, Card except) {
  const int value = ValueOf(card) - 1;
  if (value < 1) return false;
  const bool black = IsBlack(card);
  for (int s = 1; s <= 4; ++s) {
    if ((s == 1 || s == 4) == black) continue;
    const Card fits = MakeCard(static_cast<Enums::CardType>(s), value);
    if (fits != except && (inPlay & BitOf(fits))) return true;
  }
  return false;
}

// Is a card that could go on `card` still out of the foundations (anywhere, face down too)?
bool SomethingStillOut(const Heights& heights, Card card) {
  const int value = ValueOf(card) - 1;
  if (value < 1) return false;
  const bool black = IsBlack(card);
  for (int s = 1; s <= 4; ++s) {
    if ((s == 1 || s == 4) == black) continue;
    if (heights[static_cast<size_t>(s)] < value) return true;
  }
  return false;
}

void GenerateMoves(const Position& position, int draw, std::vector<Ranked>& out) {
  out.clear();
  const uint32_t reach = ReachableWaste(position, draw);
  const uint64_t inPlay = CardsInPlay(position, reach);
  const Heights heights = HeightsOf(position);
  int firstEmpty = -1;
  for (int c = 0; c < kColumns; ++c) {
    if (position.columns[c].size == 0 && firstEmpty < 0) firstEmpty = c;
  }
  // A King that an empty column would let move: one lying on other cards, in the talon, or home.
  bool kingWaiting = false;
  for (const Column& column : position.columns) {
    for (int i = std::max<int>(1, column.down); i < column.size && !kingWaiting; ++i)
      kingWaiting = ValueOf(column.cards[i]) == 13;
  }
  for (int p = 0; p < position.talonSize && !kingWaiting; ++p)
    kingWaiting = (reach >> p & 1u) && ValueOf(position.talon[p]) == 13;
  // A King that went home can come back to an empty column too.
  for (const Foundation& foundation : position.foundations) {
    if (foundation.height == 13 && !IsSafe(heights, foundation.top)) kingWaiting = true;
  }
  // The columns each card could go to, by the card's byte: each column top takes two cards, the
  // first empty column every King.
  std::array<uint8_t, 0x50> places{};
  for (int d = 0; d < kColumns; ++d) {
    const Column& column = position.columns[d];
    if (column.size == 0) continue;
    const Card top = column.cards[column.size - 1];
    if (ValueOf(top) < 2) continue;
    for (int s = 1; s <= 4; ++s) {
      if ((s == 1 || s == 4) == IsBlack(top)) continue;
      places[MakeCard(static_cast<Enums::CardType>(s), ValueOf(top) - 1)] |= static_cast<uint8_t>(1u << d);
    }
  }
  if (firstEmpty >= 0) {
    for (int s = 1; s <= 4; ++s)
      places[MakeCard(static_cast<Enums::CardType>(s), 13)] |= static_cast<uint8_t>(1u << firstEmpty);
  }
  const auto addToColumns = [&](MoveKind kind, int from, int index, uint8_t to, int rank) {
    for (int d = 0; d < kColumns; ++d) {
      if (!(to >> d & 1u)) continue;
      out.push_back({{kind, static_cast<uint8_t>(from), static_cast<uint8_t>(index), static_cast<uint8_t>(d)}, rank});
    }
  };
  for (int c = 0; c < kColumns; ++c) {
    const Column& column = position.columns[c];
    if (column.size == 0) continue;
    const Card top = column.cards[column.size - 1];
    const int f = FoundationFor(position, top);
    if (f >= 0) {
      const int rank = column.size - 1 == column.down && column.down > 0 ? 0 : 1;
      out.push_back({{MoveKind::TableauToFoundation, static_cast<uint8_t>(c), static_cast<uint8_t>(column.size - 1),
                      static_cast<uint8_t>(f)},
                     rank});
    }
    for (int i = column.down; i < column.size; ++i) {
      const Card card = column.cards[i];
      const uint8_t to = places[card] & static_cast<uint8_t>(~(1u << c));
      if (to == 0) continue;
      if (i == 0 && ValueOf(card) == 13) {
        // A bare King run: only worth moving onto nothing but another empty column, which it may not.
        continue;
      }
      int rank = 0;
      if (i == column.down && column.down > 0) {
        rank = 20 - column.down;  // uncovers a face-down card, the deepest column first
      } else if (i == 0) {
        // Empties a column, which only a King can fill: worth it only with a King to fill it.
        if (!kingWaiting) continue;
        rank = 40;
      } else {
        const Card uncovered = column.cards[i - 1];
        if (FoundationFor(position, uncovered) < 0 && !SomethingFits(inPlay, uncovered, card)) continue;
        rank = 50;
      }
      addToColumns(MoveKind::TableauToColumn, c, i, to, rank);
    }
  }
  for (int p = 0; p < position.talonSize; ++p) {
    if (!(reach >> p & 1u)) continue;
    const Card card = position.talon[p];
    const int f = FoundationFor(position, card);
    if (f >= 0) out.push_back({{MoveKind::WasteToFoundation, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(f)}, 2});
    // With draw 1 a stock card is laid on a column only for a card to go on it next.
    if (places[card] == 0 || (draw == 1 && !SomethingFits(inPlay, card, card))) continue;
    addToColumns(MoveKind::WasteToColumn, 0, p, places[card], ValueOf(card) == 13 ? 35 : 30);
  }
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    if (foundation.height == 0 || IsSafe(heights, foundation.top)) continue;
    if (!SomethingStillOut(heights, foundation.top)) continue;
    if (places[foundation.top] == 0) continue;
    addToColumns(MoveKind::FoundationToColumn, f, 0, places[foundation.top], 60);
  }
  std::stable_sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
}

bool AllHome(const Position& position) {
  int home = 0;
  for (const Foundation& foundation : position.foundations) home += foundation.height;
  return home == 52;
}

// The won line in the game's own moves: the taps each waste move needs, then the move, then the
// safe cards the search sent home.
struct Step {
  const Position* searched;  // the position the move was found in
  Move move;
};

std::vector<Move> GameLine(const Position& start, const std::vector<Step>& steps, int draw) {
  std::vector<Move> line;
  const Rules rules{draw, kMode, true};
  Position real = start;
  Settle(real, draw, &line);
  const auto play = [&](const Position& searched, const Move& move) {
    if (move.kind == MoveKind::WasteToFoundation || move.kind == MoveKind::WasteToColumn) {
      const Card wanted = searched.talon[move.index];
      int at = 0;
      while (at < real.talonSize && real.talon[at] != wanted) ++at;
      TapTo(real, at, draw, line);
      const Move played{move.kind, 0, 0, move.to};
      Apply(real, played, rules, Goal{});
      line.push_back(played);
    } else {
      Apply(real, move, rules, Goal{});
      line.push_back(move);
    }
    Settle(real, draw, &line);
  };
  for (const Step& step : steps) play(*step.searched, step.move);
  return line;
}

int FaceDown(const Position& position) {
  int down = 0;
  for (const Column& column : position.columns) down += column.down;
  return down;
}

int Home(const Position& position) {
  int home = 0;
  for (const Foundation& foundation : position.foundations) home += foundation.height;
  return home;
}

// How far from a win a position looks: cards still to go home, face-down cards counting double.
int Distance(const Position& position) { return (52 - Home(position)) + 5 * FaceDown(position); }

// A move that only pays off through the very next one. Any win can be reordered so that such a
// move comes right before the move it is for, so the search asks for that and nothing else:
// - a run split off a column: the next move must send the uncovered card home or lay a card on it;
// - a column emptied: the next move must bring a King into an empty column;
// - with draw 1, a stock card laid on a column: the next move must lay a card on it (every stock
//   card stays in reach, so laying it later, or sending it home straight from the stock, does as
//   well).
// A column duty is still owed after a move when column `column` still has `size` cards; a King
// duty is paid by the move itself (see MayPay): counting empty columns after it would not do,
// since the safe cards that follow the King may empty the column it came from.
struct Duty {
  enum class Kind : uint8_t { None, ColumnTop, King } kind = Kind::None;
  uint8_t column = 0;
  uint8_t size = 0;
};

bool Owed(const Duty& duty, const Position& position) {
  switch (duty.kind) {
    case Duty::Kind::None:
      return false;
    case Duty::Kind::ColumnTop:
      return position.columns[duty.column].size == duty.size;
    case Duty::Kind::King:
      return false;
  }
  return false;
}

// Can this move pay the duty? Cheap, played before the move is: only moves that touch the
// column, or send a card home (the safe cards that follow may take the uncovered card along),
// or bring a King into an empty column can.
bool MayPay(const Duty& duty, const Position& position, const Move& move) {
  switch (duty.kind) {
    case Duty::Kind::None:
      return true;
    case Duty::Kind::ColumnTop:
      if (move.kind == MoveKind::TableauToFoundation || move.kind == MoveKind::WasteToFoundation) return true;
      if (move.to == duty.column && move.kind != MoveKind::TableauToFoundation) return true;
      return move.kind == MoveKind::TableauToColumn && move.from == duty.column;
    case Duty::Kind::King:
      return (move.kind == MoveKind::TableauToColumn || move.kind == MoveKind::WasteToColumn ||
              move.kind == MoveKind::FoundationToColumn) &&
             position.columns[move.to].size == 0;
  }
  return true;
}

// The duty a search move leaves, read off the position it was played in and the one it made.
Duty DutyOf(const Position& before, const Position& after, const Move& move, int draw) {
  Duty duty;
  if (move.kind == MoveKind::TableauToColumn) {
    const Column& from = before.columns[move.from];
    if (move.index == 0) {
      return {Duty::Kind::King, 0, 0};
    } else if (move.index > from.down) {
      duty = {Duty::Kind::ColumnTop, move.from, move.index};
    }
  } else if (move.kind == MoveKind::WasteToColumn && draw == 1) {
    duty = {Duty::Kind::ColumnTop, move.to, static_cast<uint8_t>(before.columns[move.to].size + 1)};
  }
  // The safe cards that went home after the move may already have done what it was for.
  if (duty.kind != Duty::Kind::None && !Owed(duty, after)) duty.kind = Duty::Kind::None;
  return duty;
}

uint64_t Mix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t KeyOf(uint64_t key, const Duty& duty) {
  if (duty.kind == Duty::Kind::None) return key;
  return key ^ Mix64((static_cast<uint64_t>(duty.kind) << 16) | (duty.column << 8) | duty.size);
}

// The positions met so far, by 64-bit key, in one flat open-addressing array of keys alone
// (8 bytes a position) that doubles when half full.
class KeySet {
 public:
  KeySet() : slots_(1u << 16) {}
  bool Contains(uint64_t key) const {
    if (key == 0) key = 1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = Mix64(key) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == key) return true;
      if (slots_[at] == 0) return false;
    }
  }
  bool Insert(uint64_t key) {
    if (key == 0) key = 1;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t at = Mix64(key) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == key) return false;
      if (slots_[at] == 0) {
        slots_[at] = key;
        ++count_;
        return true;
      }
    }
  }

 private:
  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (uint64_t key : old) {
      if (key == 0) continue;
      size_t at = Mix64(key) & mask;
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = key;
    }
  }
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

struct Stored {
  Position position;
  int32_t parent;
  Move move;
  Duty duty;
};

struct Open {
  int score;
  int32_t index;
  bool operator<(const Open& other) const {
    if (score != other.score) return score > other.score;
    return index < other.index;  // newest first among equals: keeps going down a promising line
  }
};

StandardSolution SolveBestFirst(const Position& start, int draw, const StandardLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  const Rules rules{draw, kMode, true};
  StandardSolution solution;
  Position first = start;
  Settle(first, draw, nullptr);
  Normalise(first, draw);
  if (AllHome(first)) {
    solution.outcome = Outcome::Won;
    Position real = start;
    Settle(real, draw, &solution.line);
    solution.seconds = elapsed();
    return solution;
  }
  KeySet seen;
  seen.Insert(PositionKey(first, rules));
  std::deque<Stored> stored;
  stored.push_back({first, -1, {}, {}});
  std::priority_queue<Open> open;
  open.push({Distance(first), 0});
  std::vector<Ranked> moves;
  long checked = 0;
  while (!open.empty()) {
    const int32_t at = open.top().index;
    open.pop();
    GenerateMoves(stored[at].position, draw, moves);
    const Duty duty = stored[at].duty;
    for (const Ranked& ranked : moves) {
      if (!MayPay(duty, stored[at].position, ranked.move)) continue;
      Position next = stored[at].position;
      Play(next, ranked.move, draw);
      Settle(next, draw, nullptr);
      Normalise(next, draw);
      ++solution.nodes;
      if (Owed(duty, next)) continue;
      if (AllHome(next)) {
        std::vector<Step> steps{{&stored[at].position, ranked.move}};
        for (int32_t i = at; stored[i].parent >= 0; i = stored[i].parent)
          steps.push_back({&stored[stored[i].parent].position, stored[i].move});
        std::reverse(steps.begin(), steps.end());
        solution.outcome = Outcome::Won;
        solution.line = GameLine(start, steps, draw);
        solution.seconds = elapsed();
        return solution;
      }
      const Duty nextDuty = DutyOf(stored[at].position, next, ranked.move, draw);
      const uint64_t free = PositionKey(next, rules);
      // A position that owes a move is worth nothing once it was seen owing none.
      if (nextDuty.kind != Duty::Kind::None && seen.Contains(free)) continue;
      if (!seen.Insert(KeyOf(free, nextDuty))) continue;
      stored.push_back({next, at, ranked.move, nextDuty});
      open.push({Distance(next) + ranked.rank / 20, static_cast<int32_t>(stored.size() - 1)});
    }
    if (solution.nodes - checked >= 4096) {
      checked = solution.nodes;
      if (elapsed() > limits.seconds || solution.nodes > limits.nodeBudget) {
        solution.seconds = elapsed();
        return solution;
      }
    }
  }
  solution.outcome = Outcome::Lost;
  solution.seconds = elapsed();
  return solution;
}
}  // namespace

StandardSolution SolveStandard(const Position& start, int drawCount, const StandardLimits& limits) {
  return SolveBestFirst(start, std::max(1, drawCount), limits);
}

}  // namespace solver
