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

bool FitsOn(Card card, Card below) { return ValueOf(card) + 1 == ValueOf(below) && IsBlack(card) != IsBlack(below); }

bool FitsColumn(Card card, const Column& column) {
  return column.size == 0 ? ValueOf(card) == 13 : FitsOn(card, column.cards[column.size - 1]);
}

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
    for (int c = 0; c < kColumns && !again; ++c) {
      const Card top = TopOf(position.columns[c]);
      if (top == 0 || !IsSafe(heights, top)) continue;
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
      if (!IsSafe(heights, card)) continue;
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

void GenerateMoves(const Position& position, int draw, std::vector<Ranked>& out) {
  out.clear();
  const uint32_t reach = ReachableWaste(position, draw);
  const uint64_t inPlay = CardsInPlay(position, reach);
  const Heights heights = HeightsOf(position);
  int firstEmpty = -1;
  for (int c = 0; c < kColumns; ++c) {
    if (position.columns[c].size == 0 && firstEmpty < 0) firstEmpty = c;
  }
  // A King that an empty column would let move: one lying on other cards, or in the talon.
  bool kingWaiting = false;
  for (const Column& column : position.columns) {
    for (int i = std::max<int>(1, column.down); i < column.size && !kingWaiting; ++i)
      kingWaiting = ValueOf(column.cards[i]) == 13;
  }
  for (int p = 0; p < position.talonSize && !kingWaiting; ++p)
    kingWaiting = (reach >> p & 1u) && ValueOf(position.talon[p]) == 13;
  const auto addToColumns = [&](MoveKind kind, int from, int index, Card card, int rank) {
    for (int d = 0; d < kColumns; ++d) {
      if (kind == MoveKind::TableauToColumn && d == from) continue;
      const Column& column = position.columns[d];
      if (column.size == 0 && d != firstEmpty) continue;
      if (!FitsColumn(card, column)) continue;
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
      addToColumns(MoveKind::TableauToColumn, c, i, card, rank);
    }
  }
  for (int p = 0; p < position.talonSize; ++p) {
    if (!(reach >> p & 1u)) continue;
    const Card card = position.talon[p];
    const int f = FoundationFor(position, card);
    if (f >= 0) out.push_back({{MoveKind::WasteToFoundation, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(f)}, 2});
    addToColumns(MoveKind::WasteToColumn, 0, p, card, ValueOf(card) == 13 ? 35 : 30);
  }
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    if (foundation.height == 0 || IsSafe(heights, foundation.top)) continue;
    if (!SomethingFits(inPlay, foundation.top, 0)) continue;
    addToColumns(MoveKind::FoundationToColumn, f, 0, foundation.top, 60);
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

struct Stored {
  Position position;
  int32_t parent;
  Move move;
};

struct Open {
  int distance;
  int32_t index;
  bool operator<(const Open& other) const {
    if (distance != other.distance) return distance > other.distance;
    return index < other.index;  // newest first among equals: keeps going down a promising line
  }
};

}  // namespace

StandardSolution SolveStandard(const Position& start, int drawCount, const StandardLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  const int draw = std::max(1, drawCount);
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
  PositionTable seen;
  seen.Improve(PositionKey(first, rules), 0);
  std::deque<Stored> stored;  // no copy of every position when it grows
  stored.push_back({first, -1, {}});
  std::priority_queue<Open> open;
  open.push({Distance(first), 0});
  std::vector<Ranked> moves;
  while (!open.empty()) {
    const int32_t at = open.top().index;
    open.pop();
    GenerateMoves(stored[at].position, draw, moves);
    for (const Ranked& ranked : moves) {
      Position next = stored[at].position;
      Play(next, ranked.move, draw);
      Settle(next, draw, nullptr);
      Normalise(next, draw);
      ++solution.nodes;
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
      if (!seen.Improve(PositionKey(next, rules), 0)) continue;
      stored.push_back({next, at, ranked.move});
      open.push({Distance(next) + ranked.rank / 20, static_cast<int32_t>(stored.size() - 1)});
    }
    if (elapsed() > limits.seconds || solution.nodes > limits.nodeBudget) {
      solution.seconds = elapsed();
      return solution;
    }
  }
  solution.outcome = Outcome::Lost;
  solution.seconds = elapsed();
  return solution;
}

}  // namespace solver
