#include "tools/solver/StandardSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <queue>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver {

namespace {

constexpr Enums::ModeGame kMode = Enums::ModeGame::Hard;

// How a deal's time is shared (see SolveStandard): the plain search's first stretch, with draw 3
// the search with draw 1's first stretch, the game with free stock cards and the same game with
// the stock cards it laid left lying (with draw 3; and with draw 1, where no search with draw 1
// needs time and the looser games' proofs settle more of the deals left open than more of the
// plain search does), the short searches in random orders, each one's share, the rest of the
// search with draw 1 (for draw 3), the short searches' share when draw 1 wins a draw-3 deal,
// and the random points a score may get.
constexpr double kFirstShare = 0.1;
constexpr double kDrawOneFirstShare = 0.05;
constexpr double kFreeStockShare = 0.3;
constexpr double kFreeStockShareDrawOne = 0.45;
constexpr double kStonesStayShare = 0.15;
constexpr double kStonesStayShareDrawOne = 0.25;
constexpr double kShuffledShare = 0.1;
constexpr double kDrawOneShare = 0.3;
constexpr double kShuffledWhenDrawOneWinsShare = 0.3;
constexpr double kShuffledSlice = 0.001;
constexpr int kNoise = 20;

Card TopOf(const Column& column) { return column.size == 0 ? 0 : column.cards[column.size - 1]; }

// Clubs and Spades (suits 1 and 4) are black. The standard game builds down in alternate colours.
constexpr bool IsBlack(Card card) { return (card >> 4) == 1 || (card >> 4) == 4; }

// A card's bit in a 52-bit set.
constexpr uint64_t BitOf(Card card) { return 1ull << ((static_cast<int>(card >> 4) - 1) * 13 + ValueOf(card) - 1); }

// The first foundation that takes the card, as KLONDIKE::FitsOnFoundation has it, or -1: asked
// for nearly every card of every position, so worked out here where it can be inlined.
int FoundationFor(const Position& position, Card card) {
  const int value = ValueOf(card);
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    if (foundation.height == 0 ? value == 1 : value == foundation.height + 1 && (card >> 4) == (foundation.top >> 4))
      return f;
  }
  return -1;
}

using Heights = std::array<int, 5>;  // cards home by suit

// Does a foundation take the card (FoundationFor finds one)? Exactly when it is the next of its
// suit: each suit builds on one foundation, and while a suit has none, one is empty.
bool GoesHome(const Heights& heights, Card card) {
  return ValueOf(card) == heights[static_cast<size_t>(card >> 4)] + 1;
}

Heights HeightsOf(const Position& position) {
  Heights heights{};
  for (const Foundation& foundation : position.foundations) {
    if (foundation.height > 0) heights[static_cast<size_t>(SuitOf(foundation.top))] = foundation.height;
  }
  return heights;
}

uint64_t Mix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The eight bytes at `at` of an object's bytes.
uint64_t WordAt(const unsigned char* bytes, int at) {
  uint64_t word;
  std::memcpy(&word, bytes + at, sizeof word);
  return word;
}

// The low bits of a key that the table of positions met does not place it by: the code of a
// move owed (KeyOf) below, and the waste's length above it.
constexpr int kDutyBits = 16;
constexpr int kWasteBits = 5;
static_assert(kTalonCards < 1 << kWasteBits);

// A 64-bit key of a position, the same for positions whose columns or foundations only trade
// places (they are the same game): a sum over the columns of a hash of each column's bytes, the
// foundations as the heights by suit, and the talon; the waste's length is laid over it in its
// own bits (WithWaste). It reads whole words, cards beyond a column's or the talon's end being 0
// (Play and Apply clear what they take away).
uint64_t KeyOfPosition(const Position& position) {
  static_assert(sizeof(Column) == kMaxColumn + 2 && offsetof(Column, size) == kMaxColumn);
  static_assert(kMaxColumn > 16 && kMaxColumn <= 22);
  uint64_t columns = 0;
  for (const Column& column : position.columns) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&column);
    // The last word holds the size, so a short column can leave out its words of zeros.
    const uint64_t last = Mix64(WordAt(bytes, sizeof(Column) - 8));
    columns += Mix64(WordAt(bytes, 0) ^ (column.size <= 8 ? last : Mix64(WordAt(bytes, 8) ^ last)));
  }
  uint64_t rest = position.talonSize;
  const Heights heights = HeightsOf(position);
  for (int s = 1; s <= 4; ++s) rest |= static_cast<uint64_t>(heights[static_cast<size_t>(s)]) << (12 + 4 * s);
  static_assert(kTalonCards == 24);
  const unsigned char* talon = position.talon.data();
  // `rest` holds the talon's size, so a short talon can leave out its words of zeros.
  uint64_t talonKey = Mix64(rest);
  if (position.talonSize > 16) talonKey = Mix64(WordAt(talon, 16) ^ talonKey);
  if (position.talonSize > 8) talonKey = Mix64(WordAt(talon, 8) ^ talonKey);
  talonKey = Mix64(WordAt(talon, 0) ^ talonKey);
  return Mix64(columns ^ talonKey) ^ static_cast<uint64_t>(position.wastePos) << kDutyBits;
}

// The key of the position whose key is `key` with a waste `waste` cards long instead.
uint64_t WithWaste(uint64_t key, const Position& position, int waste) {
  return key ^ static_cast<uint64_t>(position.wastePos ^ waste) << kDutyBits;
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

// The uncovered card of a column turns face up.
void TurnTop(Column& column) {
  if (column.size > 0 && column.down >= column.size) column.down = static_cast<uint8_t>(column.size - 1);
}

// Takes talon card `p` out, the waste then ending just under it: what the taps that bring it up
// and its move leave.
Card TakeFromTalon(Position& position, int p) {
  const Card card = position.talon[p];
  std::copy(position.talon.begin() + p + 1, position.talon.begin() + position.talonSize, position.talon.begin() + p);
  --position.talonSize;
  position.wastePos = static_cast<uint8_t>(p);
  position.talon[position.talonSize] = 0;
  return card;
}

void PutHome(Foundation& foundation, Card card) {
  foundation.top = card;
  ++foundation.height;
}

// Plays a search move: a waste move's index names the talon card the taps bring up. The same
// position Apply makes of the taps and the move (the standard game has no target slots), without
// going through its rules and goal; cards beyond a column's or the talon's end stay 0.
void Play(Position& position, const Move& move) {
  switch (move.kind) {
    case MoveKind::Stock:
      return;  // never a search move
    case MoveKind::TableauToFoundation: {
      Column& column = position.columns[move.from];
      const Card card = column.cards[--column.size];
      column.cards[column.size] = 0;
      TurnTop(column);
      PutHome(position.foundations[move.to], card);
      return;
    }
    case MoveKind::TableauToColumn: {
      Column& from = position.columns[move.from];
      Column& to = position.columns[move.to];
      for (int i = move.index; i < from.size; ++i) {
        to.cards[to.size++] = from.cards[i];
        from.cards[i] = 0;
      }
      from.size = move.index;
      TurnTop(from);
      return;
    }
    case MoveKind::WasteToFoundation:
      PutHome(position.foundations[move.to], TakeFromTalon(position, move.index));
      return;
    case MoveKind::WasteToColumn: {
      Column& to = position.columns[move.to];
      to.cards[to.size++] = TakeFromTalon(position, move.index);
      return;
    }
    case MoveKind::FoundationToColumn: {
      Foundation& foundation = position.foundations[move.from];
      const Card card = foundation.top;
      --foundation.height;
      foundation.top = foundation.height == 0 ? 0 : static_cast<Card>(card - 1);
      Column& to = position.columns[move.to];
      to.cards[to.size++] = card;
      return;
    }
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

// Does the column's top card lie on a face-up card (so on a card it was built on)?
bool LiesOnFaceUp(const Column& column) { return column.size >= 2 && column.size - 2 >= column.down; }

// By suit: the next card to go home, else 0; whether it is safe; and whether the card it goes on
// is (so that one never comes back).
struct NextHome {
  std::array<Card, 5> card{};
  std::array<bool, 5> safe{};
  std::array<bool, 5> afterSafe{};
  bool any = false;
};
NextHome NextHomeOf(const Heights& heights) {
  NextHome next;
  for (int s = 1; s <= 4; ++s) {
    const int value = heights[static_cast<size_t>(s)] + 1;
    if (value > 13) continue;
    const Card card = MakeCard(static_cast<Enums::CardType>(s), value);
    next.card[static_cast<size_t>(s)] = card;
    next.safe[static_cast<size_t>(s)] = IsSafe(heights, card);
    next.afterSafe[static_cast<size_t>(s)] = value == 1 || IsSafe(heights, static_cast<Card>(card - 1));
    next.any = true;
  }
  return next;
}

// What a move changed, for the cards that go home by themselves (see Settle): the columns whose
// tops it changed, and the suits whose next card it changed.
struct Fresh {
  uint8_t columns = 0;
  uint8_t suits = 0;
  static Fresh All() { return {0x7f, 0x1e}; }
};

// Does the column's top go home by itself: the next of its suit, and safe, or lying on a
// face-up card where the column's top or the suit's next card has just changed?
bool TopGoesHome(const NextHome& next, const Column& column, int c, const Fresh& fresh) {
  if (column.size == 0) return false;
  const Card top = column.cards[column.size - 1];
  const size_t suit = static_cast<size_t>(top >> 4);
  if (next.card[suit] != top) return false;
  if (next.safe[suit]) return true;
  return LiesOnFaceUp(column) && ((fresh.columns >> c & 1u) || (fresh.suits >> suit & 1u));
}

bool TalonCardGoesHome(const NextHome& next, Card card, int draw) {
  const size_t suit = static_cast<size_t>(card >> 4);
  return next.card[suit] == card && (next.safe[suit] || (draw == 1 && next.afterSafe[suit]));
}

// Sends home the cards that go by themselves, each the next of its suit; each one played is
// appended to `line` when there is one (with the taps a stock card needs):
// - a safe card, from a column's top or the talon (the top of the waste; with draw 1, anywhere);
// - a column's top lying on a face-up card: from its foundation it can come back onto that card
//   whenever a card is to go on it or the card under it on the foundation is to come back, and
//   until then it only covers that card, so the table with it home can do all the other can.
//   Only when the move just made the column's top or the suit's next card what it is, though: a
//   card brought back from its foundation stays out for what it came back for;
// - with draw 1, a stock card whose card below on the foundation is safe: from its foundation
//   it can go to any column it could be laid on from the stock, and that card below, the one
//   its going home holds back, never comes back.
// Each round sends one card home, the first column's in table order before any from the talon.
// The next card of a suit always has a foundation that takes it.
void Settle(Position& position, int draw, std::vector<Move>* line, Fresh fresh) {
  Heights heights = HeightsOf(position);
  for (;;) {
    const NextHome next = NextHomeOf(heights);
    if (!next.any) return;
    bool played = false;
    for (int c = 0; c < kColumns; ++c) {
      if (!TopGoesHome(next, position.columns[c], c, fresh)) continue;
      const Card top = TopOf(position.columns[c]);
      const int f = FoundationFor(position, top);
      if (f < 0) continue;
      const Move move{MoveKind::TableauToFoundation, static_cast<uint8_t>(c),
                      static_cast<uint8_t>(position.columns[c].size - 1), static_cast<uint8_t>(f)};
      Play(position, move);
      if (line) line->push_back(move);
      ++heights[static_cast<size_t>(top >> 4)];
      fresh.columns |= static_cast<uint8_t>(1u << c);
      fresh.suits |= static_cast<uint8_t>(1u << (top >> 4));
      played = true;
      break;
    }
    if (played) continue;
    const int first = draw == 1 ? 0 : std::max(0, position.wastePos - 1);
    const int last = draw == 1 ? position.talonSize : position.wastePos;
    for (int p = first; p < last; ++p) {
      const Card card = position.talon[p];
      if (!TalonCardGoesHome(next, card, draw)) continue;
      const int f = FoundationFor(position, card);
      if (f < 0) continue;
      if (line) {
        TapTo(position, p, draw, *line);
        const Move move{MoveKind::WasteToFoundation, 0, 0, static_cast<uint8_t>(f)};
        Apply(position, move, Rules{draw, kMode, true}, Goal{});
        line->push_back(move);
      } else {
        Play(position, {MoveKind::WasteToFoundation, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(f)});
      }
      ++heights[static_cast<size_t>(card >> 4)];
      fresh.suits |= static_cast<uint8_t>(1u << (card >> 4));
      played = true;
      break;
    }
    if (!played) return;
  }
}

// Settle for a position that a move made from a settled one, with what the move changed. After
// a move onto a column the cards home are as they were, and the only cards the move can have
// brought into reach are the two columns' tops and, with draw 3, the new top of the waste: when
// none of them goes home, nothing does. After a card came back from a foundation nothing goes
// home: the foundations only went down, and that card stays out. `before`, when given, is
// NextHomeOf the position the move was played in, which a move onto a column leaves as it was.
void SettleAfter(Position& position, const Move& move, int draw, std::vector<Move>* line = nullptr,
                 const NextHome* before = nullptr) {
  Fresh fresh;
  switch (move.kind) {
    case MoveKind::Stock:
    case MoveKind::FoundationToColumn:
      return;
    case MoveKind::TableauToColumn:
    case MoveKind::WasteToColumn: {
      fresh.columns = static_cast<uint8_t>(1u << move.to);
      if (move.kind == MoveKind::TableauToColumn) fresh.columns |= static_cast<uint8_t>(1u << move.from);
      const NextHome next = before ? *before : NextHomeOf(HeightsOf(position));
      if (!next.any) return;
      bool reached = TopGoesHome(next, position.columns[move.to], move.to, fresh);
      if (move.kind == MoveKind::TableauToColumn)
        reached = reached || TopGoesHome(next, position.columns[move.from], move.from, fresh);
      if (draw != 1 && position.wastePos > 0)
        reached = reached || TalonCardGoesHome(next, position.talon[position.wastePos - 1], draw);
      if (!reached) return;
      break;
    }
    case MoveKind::TableauToFoundation:
      fresh.columns = static_cast<uint8_t>(1u << move.from);
      [[fallthrough]];
    case MoveKind::WasteToFoundation:
      // The card that went home is its foundation's top now.
      fresh.suits = static_cast<uint8_t>(1u << (position.foundations[move.to].top >> 4));
      break;
  }
  Settle(position, draw, line, fresh);
}

// Taps cost nothing here, so waste lengths that taps lead round to one another are one
// position, kept with the waste turned back. With draw 1 every length is on that round. With
// draw 3 the round from a turned-back waste stops at every third length and at the whole
// talon; any other length (left by a card taken off the waste) only leads into it.
bool OnTheRound(const Position& position, int draw) {
  return draw == 1 || position.wastePos % draw == 0 || position.wastePos == position.talonSize;
}
void Normalise(Position& position, int draw) {
  if (OnTheRound(position, draw)) position.wastePos = 0;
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

// A move that only pays off through the very next one. Any win can be reordered so that such a
// move comes right before the move it is for, so the search asks for that and nothing else:
// - a run split off a column: the next move must send the uncovered card home, lay a card on it
//   or move it on;
// - a column emptied: the next move must bring a King into an empty column;
// - with draw 1, a stock card laid on a column: the next move must lay a card on it (every stock
//   card stays in reach, so laying it later, or sending it home straight from the stock, does as
//   well); moving it on, alone or with the run it lies on, does not pay: it could as well go
//   straight from the stock to its new place, and the run could as well move first.
// A column duty is still owed after a move when column `column` still has `size` cards both
// right after the move and after the safe cards that follow it: the card the move lays on it may
// be a stepping stone that goes home at once with the card it let go. A King duty is paid by the
// move itself (see MayPay): counting empty columns after it would not do, since the safe cards
// that follow the King may empty the column it came from.
struct Duty {
  enum class Kind : uint8_t { None, ColumnTop, King, Laid } kind = Kind::None;
  uint8_t column = 0;
  uint8_t size = 0;
};

bool Owed(const Duty& duty, const Position& position) {
  switch (duty.kind) {
    case Duty::Kind::None:
      return false;
    case Duty::Kind::ColumnTop:
    case Duty::Kind::Laid:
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
    case Duty::Kind::Laid:
      // Home, or onto the column (no move goes from a column onto itself); moving the uncovered
      // card on pays for a split run, not for a stock card laid.
      if (move.kind == MoveKind::TableauToFoundation || move.kind == MoveKind::WasteToFoundation) return true;
      if (move.to == duty.column) return true;
      return duty.kind == Duty::Kind::ColumnTop && move.kind == MoveKind::TableauToColumn && move.from == duty.column;
    case Duty::Kind::King:
      return (move.kind == MoveKind::TableauToColumn || move.kind == MoveKind::WasteToColumn ||
              move.kind == MoveKind::FoundationToColumn) &&
             position.columns[move.to].size == 0;
  }
  return true;
}

// Where the moves that may pay a duty go (MayPay): onto the columns of `onto`, any column
// for the moves from column `anyFrom`, and home when `home`.
struct Payers {
  uint8_t onto = 0x7f;
  int anyFrom = -1;
  bool home = true;
};

Payers PayersOf(const Duty& duty, const Position& position) {
  switch (duty.kind) {
    case Duty::Kind::None:
      return {};
    case Duty::Kind::ColumnTop:
      return {static_cast<uint8_t>(1u << duty.column), duty.column, true};
    case Duty::Kind::Laid:
      return {static_cast<uint8_t>(1u << duty.column), -1, true};
    case Duty::Kind::King: {
      uint8_t empty = 0;
      for (int c = 0; c < kColumns; ++c) {
        if (position.columns[c].size == 0) empty |= static_cast<uint8_t>(1u << c);
      }
      return {empty, -1, false};
    }
  }
  return {};
}

// The moves worth trying here, best first; with a duty owed only the ones that may pay it
// (the same ones, in the same order, as MayPay leaves of the full list).
void GenerateMoves(const Position& position, int draw, const Duty& duty, std::vector<Ranked>& out) {
  out.clear();
  const Payers payers = PayersOf(duty, position);
  const uint32_t reach = ReachableWaste(position, draw);
  const Heights heights = HeightsOf(position);
  int firstEmpty = -1;
  for (int c = 0; c < kColumns; ++c) {
    if (position.columns[c].size == 0 && firstEmpty < 0) firstEmpty = c;
  }
  // Worked out on first need: most positions owe a move and never ask.
  uint64_t inPlay = 0;
  bool inPlayKnown = false;
  const auto cardsInPlay = [&] {
    if (!inPlayKnown) inPlay = CardsInPlay(position, reach);
    inPlayKnown = true;
    return inPlay;
  };
  // A King that an empty column would let move: one lying on other cards, in the talon, or home.
  int kingWaiting = -1;  // not known yet
  const auto isKingWaiting = [&] {
    if (kingWaiting >= 0) return kingWaiting == 1;
    bool waiting = false;
    for (const Column& column : position.columns) {
      for (int i = std::max<int>(1, column.down); i < column.size && !waiting; ++i)
        waiting = ValueOf(column.cards[i]) == 13;
    }
    for (int p = 0; p < position.talonSize && !waiting; ++p)
      waiting = (reach >> p & 1u) && ValueOf(position.talon[p]) == 13;
    // A King that went home can come back to an empty column too.
    for (const Foundation& foundation : position.foundations) {
      if (foundation.height == 13 && !IsSafe(heights, foundation.top)) waiting = true;
    }
    kingWaiting = waiting ? 1 : 0;
    return waiting;
  };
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
    const int f = payers.home && GoesHome(heights, top) ? FoundationFor(position, top) : -1;
    if (f >= 0) {
      const int rank = column.size - 1 == column.down && column.down > 0 ? 0 : 1;
      out.push_back({{MoveKind::TableauToFoundation, static_cast<uint8_t>(c), static_cast<uint8_t>(column.size - 1),
                      static_cast<uint8_t>(f)},
                     rank});
    }
    const uint8_t onto = c == payers.anyFrom ? static_cast<uint8_t>(0x7f) : payers.onto;
    if (onto == 0) continue;
    for (int i = column.down; i < column.size; ++i) {
      const Card card = column.cards[i];
      const uint8_t to = places[card] & onto & static_cast<uint8_t>(~(1u << c));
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
        if (!isKingWaiting()) continue;
        rank = 40;
      } else {
        const Card uncovered = column.cards[i - 1];
        if (!GoesHome(heights, uncovered) && !SomethingFits(cardsInPlay(), uncovered, card)) continue;
        rank = 50;
      }
      addToColumns(MoveKind::TableauToColumn, c, i, to, rank);
    }
  }
  for (int p = 0; p < position.talonSize; ++p) {
    if (!(reach >> p & 1u)) continue;
    const Card card = position.talon[p];
    const int f = payers.home && GoesHome(heights, card) ? FoundationFor(position, card) : -1;
    if (f >= 0) out.push_back({{MoveKind::WasteToFoundation, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(f)}, 2});
    // With draw 1 a stock card is laid on a column only for a card to go on it next.
    const uint8_t to = places[card] & payers.onto;
    if (to == 0 || (draw == 1 && !SomethingFits(cardsInPlay(), card, card))) continue;
    addToColumns(MoveKind::WasteToColumn, 0, p, to, ValueOf(card) == 13 ? 35 : 30);
  }
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    // Any card but a safe one may be wanted back, even with every card that could go on it home:
    // one of those may itself have to come back onto it (a red Four onto the black Five, so that
    // the red Three under it can come back for a black Two).
    if (foundation.height == 0 || IsSafe(heights, foundation.top)) continue;
    const uint8_t to = places[foundation.top] & payers.onto;
    if (to == 0) continue;
    addToColumns(MoveKind::FoundationToColumn, f, 0, to, 60);
  }
  // Best rank first, equal ranks in the order they were made. The lists are short, so an
  // insertion sort does it without the buffer std::stable_sort allocates on every call.
  for (size_t i = 1; i < out.size(); ++i) {
    const Ranked item = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1].rank > item.rank; --j) out[j] = out[j - 1];
    out[j] = item;
  }
}

// A set of cards that can never leave their places, so never go home: the game is lost.
// Every card of the set lies on the table, and each face-up one has only cards of the set face
// up under it. For each card of the set, one of the cards of its suit that must go home before
// it lies on the table under a card of the set, or the card itself does (it cannot go home
// while covered); and it has no place to go. A card off the table (in the talon, or home) could
// be laid down first to take it, so its places are the cards on the table one rank higher in
// the other colour, and those a run of cards off the table could join it to: two ranks higher
// in its own colour through a card off the table of the rank between, and so on up, or an
// empty column when that run can start from a King off the table. Every one of them lies
// under a card of the set. Aces are never in it, and Kings only at the foot of their column (a
// whole column moving into another empty one changes nothing below any card).
// Take the first move that sends a card of the set home, or moves a run whose foot lies at or
// under a card of the set onto another card: the foot is then a card of the set (the face-up
// cards under one are). The card it goes onto lay on the table at the start, so not under the
// set (the card on it has not moved), or came onto the table since, onto a card one rank higher
// or a King into an empty column, and so on down from a card that did lie on the table not
// under the set or from a King off it: one of its places. And a card of its suit that should
// already be home still lies under a card of the set that has not moved. So no such move ever
// comes. Whether a card lies under a card of the set depends only on the highest card of the set
// in its column, so the set is kept as that height per column, and lowered past every card with
// a way out (and, among face-up cards, past the whole run above one) until nothing changes.
bool Deadlocked(const Position& position) {
  std::array<int8_t, 0x50> columnOf;
  std::array<int8_t, 0x50> indexOf;
  columnOf.fill(-1);
  std::array<int, kColumns> top{};  // the set's highest index in each column, -1: none
  for (int c = 0; c < kColumns; ++c) {
    const Column& column = position.columns[c];
    for (int i = 0; i < column.size; ++i) {
      columnOf[column.cards[i]] = static_cast<int8_t>(c);
      indexOf[column.cards[i]] = static_cast<int8_t>(i);
    }
    top[c] = column.size - 1;
  }
  const Heights heights = HeightsOf(position);
  const auto covered = [&](Card card) {
    const int c = columnOf[card];
    return c >= 0 && indexOf[card] < top[static_cast<size_t>(c)];
  };
  std::array<int, 5> firstHeld{};  // by suit: the lowest rank still to go home that lies under the set
  // Has the card a way out: home, or to one of its places not under the set? Aces always do, and
  // Kings but at the foot of their column (an empty column takes them).
  const auto free = [&](Card card, int index) {
    const int value = ValueOf(card);
    if (value == 1 || (value == 13 && index > 0)) return true;
    if (firstHeld[static_cast<size_t>(card >> 4)] > value) return true;
    if (value == 13) return false;
    // Up the ranks, colours alternating, for as long as a card of the rank lies off the table.
    bool black = IsBlack(card);
    for (int rank = value + 1; rank <= 13; ++rank) {
      black = !black;
      bool off = false;
      for (int s = 1; s <= 4; ++s) {
        if ((s == 1 || s == 4) != black) continue;
        const Card onto = MakeCard(static_cast<Enums::CardType>(s), rank);
        if (columnOf[onto] < 0) {
          off = true;
        } else if (!covered(onto)) {
          return true;
        }
      }
      if (!off) return false;
    }
    return true;  // a King off the table can start the run in an empty column
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int s = 1; s <= 4; ++s) {
      int v = heights[static_cast<size_t>(s)] + 1;
      while (v <= 13 && !covered(MakeCard(static_cast<Enums::CardType>(s), v))) ++v;
      firstHeld[static_cast<size_t>(s)] = v;
    }
    for (int c = 0; c < kColumns; ++c) {
      const Column& column = position.columns[c];
      int& t = top[static_cast<size_t>(c)];
      if (t < 0) continue;
      // The face-up run up to the top: a card with a way out takes the cards above it along.
      int lowest = t + 1;
      for (int i = column.down; i <= t; ++i) {
        if (free(column.cards[i], i)) {
          lowest = i;
          break;
        }
      }
      int next = std::min(t, lowest - 1);
      while (next >= 0 && next < column.down && free(column.cards[next], next)) --next;
      if (next != t) {
        t = next;
        changed = true;
      }
    }
  }
  for (int t : top) {
    if (t >= 0) return true;
  }
  return false;
}

int Home(const Position& position) {
  int home = 0;
  for (const Foundation& foundation : position.foundations) home += foundation.height;
  return home;
}

bool AllHome(const Position& position) { return Home(position) == 52; }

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
  // The cards that go home by themselves, as the search sent them after the same move; and with
  // draw 3, where the search turned the waste back, the game taps round to it, so that the waste
  // top whose safe card goes home next is the same in both. (With draw 1 a card goes home from
  // anywhere in the talon, so where the waste stands changes nothing.)
  const auto settle = [&](const Move* after) {
    if (after) {
      SettleAfter(real, *after, draw, &line);
    } else {
      Settle(real, draw, &line, Fresh::All());
    }
    for (int taps = 0; draw != 1 && real.wastePos != 0 && OnTheRound(real, draw) && taps < 2 * kTalonCards + 2;
         ++taps) {
      const Move tap{MoveKind::Stock, 0, 0, 0};
      Apply(real, tap, rules, Goal{});
      line.push_back(tap);
    }
  };
  settle(nullptr);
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
    settle(&move);
  };
  for (const Step& step : steps) play(*step.searched, step.move);
  return line;
}

int FaceDown(const Position& position) {
  int down = 0;
  for (const Column& column : position.columns) down += column.down;
  return down;
}

// How far from a win a position looks: cards still to go home, face-down cards counting two.
// Weighed more (five, say), the search digs for face-down cards before cards that could go home
// and finds fewer wins in its time: with five, of 10,000 deals 16 more are left open with draw 1
// and 29 more with draw 3.
int Distance(const Position& position) { return (52 - Home(position)) + 2 * FaceDown(position); }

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
    duty = {Duty::Kind::Laid, move.to, static_cast<uint8_t>(before.columns[move.to].size + 1)};
  }
  // The safe cards that went home after the move may already have done what it was for.
  if (duty.kind != Duty::Kind::None && !Owed(duty, after)) duty.kind = Duty::Kind::None;
  return duty;
}

// The key of a position owing `duty`: its key owing nothing with the duty's own code (a
// different one for every duty, none 0) in the low 16 bits, which the table does not place by,
// so that the position's keys with and without a duty share a cache line. A column duty is
// coded by the card it is owed on, not by the column's place: positions whose columns trade
// places share a key, and the same place may then hold another column.
uint64_t KeyOf(uint64_t key, const Duty& duty, const Position& position) {
  if (duty.kind == Duty::Kind::None) return key;
  const Card owedOn = duty.kind == Duty::Kind::ColumnTop || duty.kind == Duty::Kind::Laid
                          ? position.columns[duty.column].cards[duty.size - 1]
                          : 0;
  static_assert(static_cast<int>(Duty::Kind::Laid) < 16 && kMaxColumn < 32);
  return key ^ ((static_cast<uint64_t>(duty.kind) << 12) | (static_cast<uint64_t>(owedOn & 0x7f) << 5) | duty.size);
}

// The positions met so far, by 64-bit key, in one flat open-addressing array of keys alone
// (8 bytes a position) that doubles when half full. A key's first slot is drawn from its bits
// above the duty's code and the waste's length, so that the keys of a table and talon with any
// duty and waste share a cache line.
class KeySet {
 public:
  KeySet() : slots_(1u << 16) {}
  bool Contains(uint64_t key) const {
    if (key == 0) key = 1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = StartOf(key, mask);; at = (at + 1) & mask) {
      if (slots_[at] == key) return true;
      if (slots_[at] == 0) return false;
    }
  }
  // Asks for the key's first slot to be brought into the cache.
  void Prefetch(uint64_t key) const {
    if (key == 0) key = 1;
    __builtin_prefetch(&slots_[StartOf(key, slots_.size() - 1)]);
  }
  // Would `more` keys make the table double, and how long did its last doubling take? Each one
  // takes about twice as long as the one before: tens of milliseconds at a few million keys.
  bool GrowsWithin(size_t more) const { return 2 * (count_ + more) > slots_.size(); }
  std::chrono::steady_clock::duration LastGrowth() const { return lastGrowth_; }
  bool Insert(uint64_t key) {
    if (key == 0) key = 1;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t at = StartOf(key, mask);; at = (at + 1) & mask) {
      if (slots_[at] == key) return false;
      if (slots_[at] == 0) {
        slots_[at] = key;
        ++count_;
        return true;
      }
    }
  }

 private:
  // Zeroed slots. A long search's table runs to hundreds of megabytes met at random, so on Linux
  // it asks for huge pages: with 4 KB ones nearly every look-up would also miss the TLB.
  class Slots {
   public:
    explicit Slots(size_t size) : size_(size), data_(static_cast<uint64_t*>(std::calloc(size, sizeof(uint64_t)))) {
      if (data_ == nullptr) throw std::bad_alloc();
#if defined(__linux__)
      constexpr uintptr_t kHuge = uintptr_t{1} << 21;
      const uintptr_t begin = (reinterpret_cast<uintptr_t>(data_) + kHuge - 1) & ~(kHuge - 1);
      const uintptr_t end = (reinterpret_cast<uintptr_t>(data_ + size)) & ~(kHuge - 1);
      if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    }
    ~Slots() { std::free(data_); }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    void Swap(Slots& other) {
      std::swap(size_, other.size_);
      std::swap(data_, other.data_);
    }
    size_t size() const { return size_; }
    uint64_t& operator[](size_t at) { return data_[at]; }
    const uint64_t& operator[](size_t at) const { return data_[at]; }

   private:
    size_t size_;
    uint64_t* data_;
  };

  static size_t StartOf(uint64_t key, size_t mask) { return Mix64(key >> (kDutyBits + kWasteBits)) & mask; }
  void Grow() {
    const auto started = std::chrono::steady_clock::now();
    Slots old(slots_.size() * 2);
    old.Swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < old.size(); ++i) {
      const uint64_t key = old[i];
      if (key == 0) continue;
      size_t at = StartOf(key, mask);
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = key;
    }
    lastGrowth_ = std::chrono::steady_clock::now() - started;
  }
  Slots slots_;
  size_t count_ = 0;
  std::chrono::steady_clock::duration lastGrowth_{};
};

// Is the table of a search about to double with no time for it left before `deadline`? The
// search then stops there rather than run past its deadline; the next stretch goes on.
bool NoTimeToGrow(const KeySet& seen, std::chrono::steady_clock::time_point deadline) {
  constexpr size_t kNear = 4096;  // keys: more than nearly any one expansion makes
  return seen.GrowsWithin(kNear) && std::chrono::steady_clock::now() + 2 * seen.LastGrowth() > deadline;
}

// A looser game whose loss proves the deal lost. In it the cards still in the stock are free
// stepping stones: a card may go onto any card, or into an empty column, that a line of stock
// cards could join it to (each one rank lower and of the other colour than the one under it,
// from a King for an empty column), without those stock cards being laid. The table holds only
// the cards that were not in the stock, and where the stock cards lie is not part of it: a line
// between two cards lying next to each other holds stock cards of the ranks and colours between
// them, and the one rule on it is that no two lines hold more stock cards of a colour and rank
// than are not home (which card of the two is left open). A stock card goes home whenever it is
// the next of its suit and the lines can spare it, and one that comes back from its foundation
// goes back among them.
// Every move of the real game with draw 1 is one of this game's or changes nothing in it: a
// stock card laid on a column, or a run of stock cards alone moved, leaves this table as it was,
// and a run whose foot lies on stock cards lies here on the card under them. Draw 3 plays fewer
// moves still. So when this game cannot be won, the deal cannot. It has far fewer tables than
// the real one, so it often proves in a moment what the real search cannot prove in seconds; on
// a deal that needs the stock cards' places it is often won at once, and then it says nothing.
// The same rules as the real search keep it small where they hold here: safe cards go home at
// once (nothing could ever go on one, directly or through stock cards: every card lower than it
// that could is home and safe itself), only a card that is not safe comes back, and empty
// columns are all one.
// With LaidStock::Stay the stock cards of a line stay where they lie when the card on them moves
// away or goes home: bare on the card under them, which then takes cards only below them and
// neither moves nor goes home until they are gone. They go home one by one from the lowest, or
// move on, as many as the new place takes, onto a card (where they lie bare) or into an empty
// column (where they are let go); a run moved off them takes along as many as its new place
// takes. The real game leaves at least those lying, and a table with fewer stock cards bare
// is never worse (every move of the other is one of its own, or one it needs not), so this
// game is still looser than the real one, and its tables are closer to it.
class FreeStock {
 public:
  FreeStock(const Position& start, LaidStock laid) : stay_(laid == LaidStock::Stay) {
    for (int p = 0; p < start.talonSize; ++p) {
      const Card card = start.talon[p];
      stockRanks_[static_cast<size_t>(card >> 4)] |= static_cast<uint16_t>(1u << ValueOf(card));
    }
    for (const Column& column : start.columns) {
      if (column.size > 0) feet_ |= BitOf(column.cards[0]);
    }
    Table first{start.columns, HeightsOf(start)};
    Settle(first);
    if (AllHome(first)) {
      won_ = true;
      return;
    }
    seen_.Insert(Key(first));
    stack_.push_back(first);
  }

  // Searches on until the game is won or lost, the clock passes `deadline` or `nodeBudget`
  // tables were made: Lost when it is lost, Won when won, else Unresolved.
  Outcome Run(const std::chrono::steady_clock::time_point deadline, long nodeBudget) {
    if (won_) return Outcome::Won;
    long checked = nodes_;
    while (!stack_.empty()) {
      if (NoTimeToGrow(seen_, deadline)) return Outcome::Unresolved;
      const Table here = stack_.back();
      stack_.pop_back();
      if (Expand(here)) return Outcome::Won;
      if (nodes_ - checked >= 4096) {
        checked = nodes_;
        if (std::chrono::steady_clock::now() > deadline || nodes_ > nodeBudget) return Outcome::Unresolved;
      }
    }
    return Outcome::Lost;
  }

  long Nodes() const { return nodes_; }

 private:
  // The cards that did not start in the stock, and the cards home by suit.
  struct Table {
    std::array<Column, kColumns> columns{};
    Heights heights{};
    // By column, the rank of the lowest of the stock cards left lying bare on its top card (0:
    // none): they run down from one rank below the top card, colours alternating.
    std::array<uint8_t, kColumns> stones{};
  };
  // By colour (0 red, 1 black), a set of ranks as bits.
  using Ranks = std::array<uint16_t, 2>;

  static bool AllHome(const Table& table) {
    for (int s = 1; s <= 4; ++s) {
      if (table.heights[static_cast<size_t>(s)] < 13) return false;
    }
    return true;
  }
  bool InStock(Card card) const { return stockRanks_[static_cast<size_t>(card >> 4)] >> ValueOf(card) & 1u; }
  // The ranks of the suit's stock cards not yet home.
  uint16_t StockAbove(const Table& table, int suit) const {
    return static_cast<uint16_t>(stockRanks_[static_cast<size_t>(suit)] &
                                 ~((2u << table.heights[static_cast<size_t>(suit)]) - 1));
  }
  // The stock cards left, by colour: the ranks of which one card at least is left, and of which
  // both are. Clubs and Spades (suits 1 and 4) are black.
  struct Left {
    Ranks one{};
    Ranks two{};
  };
  Left StockLeft(const Table& table) const {
    const uint16_t clubs = StockAbove(table, 1);
    const uint16_t spades = StockAbove(table, 4);
    const uint16_t hearts = StockAbove(table, 2);
    const uint16_t diamonds = StockAbove(table, 3);
    return {{static_cast<uint16_t>(hearts | diamonds), static_cast<uint16_t>(clubs | spades)},
            {static_cast<uint16_t>(hearts & diamonds), static_cast<uint16_t>(clubs & spades)}};
  }
  // The stock cards a line needs between a card of rank `value` and colour `black` and a card of
  // rank `low` on it: the ranks between, those of the same parity as `value` in its colour, the
  // others in the other one.
  static Ranks Between(int value, bool black, int low) {
    const auto ranks = static_cast<uint16_t>(((1u << value) - 1) & ~((2u << low) - 1));
    const auto same = static_cast<uint16_t>(ranks & (value % 2 == 0 ? 0x5555u : 0xaaaau));
    const auto other = static_cast<uint16_t>(ranks & ~same);
    return black ? Ranks{other, same} : Ranks{same, other};
  }
  // The line down to `foot` in an empty column: from the King of the colour that comes down to
  // the foot's, the King included.
  static Ranks FromKing(Card foot) {
    const bool black = ((13 - ValueOf(foot)) % 2 == 0) == IsBlack(foot);
    Ranks line = Between(13, black, ValueOf(foot));
    line[black ? 1 : 0] |= static_cast<uint16_t>(1u << 13);
    return line;
  }
  // Can `card` go onto `top` (0: into an empty column) through stock cards of the ranks `stones`
  // holds?
  static bool Joins(const Ranks& stones, Card top, Card card) {
    Ranks line{};
    if (top == 0) {
      if (ValueOf(card) == 13) return true;
      line = FromKing(card);
    } else {
      const int gap = ValueOf(top) - ValueOf(card);
      if (gap < 1 || ((gap % 2 == 1) == (IsBlack(top) == IsBlack(card)))) return false;
      line = Between(ValueOf(top), IsBlack(top), ValueOf(card));
    }
    return !(line[0] & ~stones[0]) && !(line[1] & ~stones[1]);
  }
  // Are there stock cards enough for every line the table holds? Two cards next to each other
  // face up with a gap in rank have a line of the ranks between, and a column's foot that is
  // neither a King nor the card that lay at a column's foot at the start (it may lie there
  // still) has one down to it from a King; the stock cards lying bare on a card are one line too.
  // A stock card in one line is in no other (there are two cards of a colour and rank); which of
  // the two a line holds is left open.
  // It is worked out column by column, so that a move's new table only works out again the
  // columns the move changed.
  bool Covered(const Table& table) const {
    Held all;
    for (int c = 0; c < kColumns; ++c) Add(all, HeldBy(table, c));
    return Fits(table, all);
  }
  // The stock cards some lines hold: by colour, the ranks held once at least and the ranks held
  // twice; `over` when a rank is held three times.
  struct Held {
    Ranks once{};
    Ranks twice{};
    bool over = false;
  };
  static void Hold(Held& held, const Ranks& line) {
    for (size_t b = 0; b < 2; ++b) {
      if (held.twice[b] & line[b]) held.over = true;
      held.twice[b] |= held.once[b] & line[b];
      held.once[b] |= line[b];
    }
  }
  static void Add(Held& all, const Held& more) {
    all.over = all.over || more.over;
    Hold(all, more.once);
    Hold(all, more.twice);
  }
  // The lines of column `c`.
  Held HeldBy(const Table& table, int c) const {
    Held held;
    const Column& column = table.columns[c];
    if (column.size == 0) return held;
    const Card foot = column.cards[0];
    if (column.down == 0 && ValueOf(foot) != 13 && !(feet_ & BitOf(foot))) Hold(held, FromKing(foot));
    for (int i = std::max<int>(1, column.down + 1); i < column.size; ++i) {
      const Card under = column.cards[i - 1];
      const int low = ValueOf(column.cards[i]);
      if (ValueOf(under) - low > 1) Hold(held, Between(ValueOf(under), IsBlack(under), low));
    }
    const int lo = table.stones[static_cast<size_t>(c)];
    if (lo != 0) {
      const Card top = TopOf(column);
      Hold(held, Between(ValueOf(top), IsBlack(top), lo - 1));
    }
    return held;
  }
  // Can the stock cards not home fill the lines `all`?
  bool Fits(const Table& table, const Held& all) const {
    if (all.over) return false;
    const Left left = StockLeft(table);
    for (size_t b = 0; b < 2; ++b) {
      if ((all.once[b] & ~left.one[b]) || (all.twice[b] & ~left.two[b])) return false;
    }
    return true;
  }
  // The column whose face-up top is `card`, or -1.
  static int ColumnTopped(const Table& table, Card card) {
    for (int c = 0; c < kColumns; ++c) {
      const Column& column = table.columns[c];
      if (column.size > column.down && column.cards[column.size - 1] == card &&
          table.stones[static_cast<size_t>(c)] == 0)
        return c;
    }
    return -1;
  }
  // A stock card of rank `value` in a run down from `top`: its colour and rank (of the suits of
  // that colour, the first).
  static Card StoneOn(Card top, int value) {
    const bool black = IsBlack(top) != ((ValueOf(top) - value) % 2 == 1);
    return MakeCard(static_cast<Enums::CardType>(black ? 1 : 2), value);
  }
  // What a card lands on in column `c`: its top card, or the lowest stock card bare on it.
  static Card TopFor(const Table& table, int c) {
    const Card top = TopOf(table.columns[c]);
    const int lo = table.stones[static_cast<size_t>(c)];
    return lo == 0 ? top : StoneOn(top, lo);
  }
  // One more than the highest rank column `c` takes (an empty one takes a King).
  static int Takes(const Table& table, int c) { return table.columns[c].size == 0 ? 14 : ValueOf(TopFor(table, c)); }
  // Takes column `c`'s top card off, the card under it then face up; the stock cards of a line
  // under it stay bare on the card under.
  void Lift(Table& table, int c) const {
    Column& column = table.columns[c];
    const Card card = column.cards[column.size - 1];
    if (stay_ && LiesOnFaceUp(column) && ValueOf(column.cards[column.size - 2]) - ValueOf(card) > 1)
      table.stones[static_cast<size_t>(c)] = static_cast<uint8_t>(ValueOf(card) + 1);
    column.cards[--column.size] = 0;
    TurnTop(column);
  }
  // The columns whose bare stock cards end in a card of the suit's colour and rank `value`.
  static uint8_t BareTops(const Table& table, int suit, int value) {
    uint8_t found = 0;
    for (int c = 0; c < kColumns; ++c) {
      if (table.stones[static_cast<size_t>(c)] != value) continue;
      if (IsBlack(TopFor(table, c)) == (suit == 1 || suit == 4)) found |= static_cast<uint8_t>(1u << c);
    }
    return found;
  }
  // Takes the lowest bare stock card off column `c`.
  static void Shed(Table& table, int c) {
    uint8_t& lo = table.stones[static_cast<size_t>(c)];
    lo = static_cast<uint8_t>(lo + 1 >= ValueOf(TopOf(table.columns[c])) ? 0 : lo + 1);
  }
  // Sends home the safe cards that are the next of their suits, from the stock or a column's top;
  // gives the columns it changed, by bit.
  unsigned Settle(Table& table) const {
    unsigned changed = 0;
    for (bool played = true; played;) {
      played = false;
      for (int s = 1; s <= 4; ++s) {
        int& height = table.heights[static_cast<size_t>(s)];
        if (height >= 13) continue;
        const Card card = MakeCard(static_cast<Enums::CardType>(s), height + 1);
        if (!IsSafe(table.heights, card)) continue;
        if (InStock(card)) {
          const uint8_t bare = BareTops(table, s, height + 1);
          if (bare != 0) {
            // From one column's bare stock cards; with two, which one it is is left to the moves.
            if (bare & (bare - 1)) continue;
            Shed(table, std::countr_zero(bare));
            changed |= bare;
            ++height;
            played = true;
            continue;
          }
          // From the stock, when the lines can spare it. Above a Two they always can, so they are
          // not counted again: in a line the card under it, one rank lower and of the other
          // colour, would be a stock card or the line's lower end, and being safe it has both of
          // that colour and rank home. (A Two may lie in a line over an Ace, which is about to go
          // home too.)
          ++height;
          if (ValueOf(card) > 2 || Covered(table)) {
            played = true;
          } else {
            --height;
          }
          continue;
        }
        const int c = ColumnTopped(table, card);
        if (c < 0) continue;
        Lift(table, c);
        changed |= 1u << c;
        ++height;
        played = true;
      }
    }
    return changed;
  }
  // The tables' keys: columns that trade places are one table.
  static uint64_t ColumnKey(const Table& table, int c) {
    const Column& column = table.columns[c];
    uint64_t hash = 0xcbf29ce484222325ull ^ (static_cast<uint64_t>(column.down) << 40) ^
                    (static_cast<uint64_t>(table.stones[static_cast<size_t>(c)]) << 48);
    for (int i = 0; i < column.size; ++i) hash = (hash ^ column.cards[i]) * 0x100000001b3ull;
    return Mix64(hash);
  }
  static uint64_t Key(const Table& table) {
    uint64_t columns = 0;
    for (int c = 0; c < kColumns; ++c) columns += ColumnKey(table, c);
    return Key(table, columns);
  }
  // With the sum of its columns' keys.
  static uint64_t Key(const Table& table, uint64_t key) {
    uint64_t heights = 0;
    for (int s = 1; s <= 4; ++s) heights = heights * 16 + static_cast<uint64_t>(table.heights[static_cast<size_t>(s)]);
    return Mix64(key ^ Mix64(heights));
  }
  // Makes every table one move from `here` leads to; true when one is won.
  bool Expand(const Table& here) {
    const Ranks stones = StockLeft(here).one;
    int firstEmpty = -1;
    for (int c = 0; c < kColumns && firstEmpty < 0; ++c) {
      if (here.columns[c].size == 0) firstEmpty = c;
    }
    // What each column of `here` holds and its key, for the columns a move leaves as they were.
    std::array<Held, kColumns> held;
    std::array<uint64_t, kColumns> keys;
    for (int c = 0; c < kColumns; ++c) {
      held[static_cast<size_t>(c)] = HeldBy(here, c);
      keys[static_cast<size_t>(c)] = ColumnKey(here, c);
    }
    // `changed`: the columns the move changed, by bit.
    const auto offer = [&](Table& next, bool settle, unsigned changed) {
      ++nodes_;
      Held all;
      for (int c = 0; c < kColumns; ++c) Add(all, changed >> c & 1u ? HeldBy(next, c) : held[static_cast<size_t>(c)]);
      if (!Fits(next, all)) return false;
      if (settle) changed |= Settle(next);
      if (AllHome(next)) return true;
      uint64_t columns = 0;
      for (int c = 0; c < kColumns; ++c)
        columns += changed >> c & 1u ? ColumnKey(next, c) : keys[static_cast<size_t>(c)];
      const uint64_t key = Key(next, columns);
      seen_.Prefetch(key);
      made_.push_back({next, key});
      return false;
    };
    made_.clear();
    // Where a card may go: the columns whose tops it joins, and the first empty one.
    const auto placesFor = [&](Card card, int except) {
      uint8_t to = 0;
      for (int d = 0; d < kColumns; ++d) {
        if (d == except || (here.columns[d].size == 0 && d != firstEmpty)) continue;
        if (Joins(stones, TopFor(here, d), card)) to |= static_cast<uint8_t>(1u << d);
      }
      return to;
    };
    // The search goes depth first, so the tables made last are tried first: cards come back
    // from their foundations, then runs move, then cards go home, which finds a won line of
    // this game soonest (and with it the answer that it says nothing).
    for (int s = 1; s <= 4; ++s) {
      const int value = here.heights[static_cast<size_t>(s)];
      if (value == 0) continue;
      const Card card = MakeCard(static_cast<Enums::CardType>(s), value);
      if (IsSafe(here.heights, card)) continue;
      if (InStock(card)) {
        Table next = here;
        --next.heights[static_cast<size_t>(s)];
        if (offer(next, false, 0)) return true;
        continue;
      }
      const uint8_t to = placesFor(card, -1);
      for (int d = 0; d < kColumns; ++d) {
        if (!(to >> d & 1u)) continue;
        Table next = here;
        Column& onto = next.columns[d];
        onto.cards[onto.size++] = card;
        next.stones[static_cast<size_t>(d)] = 0;
        --next.heights[static_cast<size_t>(s)];
        if (offer(next, false, 1u << d)) return true;
      }
    }
    for (int c = 0; c < kColumns; ++c) {
      const Column& from = here.columns[c];
      for (int i = from.down; i < from.size; ++i) {
        uint8_t to = placesFor(from.cards[i], c);
        // A whole column into an empty one is the same table.
        if (i == 0 && firstEmpty >= 0) to &= static_cast<uint8_t>(~(1u << firstEmpty));
        for (int d = 0; d < kColumns; ++d) {
          if (!(to >> d & 1u)) continue;
          Table next = here;
          Column& left = next.columns[c];
          Column& onto = next.columns[d];
          for (int k = i; k < from.size; ++k) {
            onto.cards[onto.size++] = from.cards[k];
            left.cards[k] = 0;
          }
          left.size = static_cast<uint8_t>(i);
          TurnTop(left);
          // Its bare stock cards go along; of the line it lay on, the stock cards of the ranks
          // the new place takes go along too, the others stay bare.
          next.stones[static_cast<size_t>(d)] = here.stones[static_cast<size_t>(c)];
          next.stones[static_cast<size_t>(c)] = 0;
          if (stay_ && i > from.down) {
            const int under = ValueOf(from.cards[i - 1]);
            const int takes = Takes(here, d);
            if (under - ValueOf(from.cards[i]) > 1 && takes < under)
              next.stones[static_cast<size_t>(c)] = static_cast<uint8_t>(takes);
          }
          if (offer(next, true, 1u << c | 1u << d)) return true;
        }
      }
    }
    // Bare stock cards moved on, the most of them the place takes; into an empty column they
    // are let go (a King of the stock under them).
    for (int c = 0; c < kColumns; ++c) {
      const int lo = here.stones[static_cast<size_t>(c)];
      if (lo == 0) continue;
      const Card top = TopOf(here.columns[c]);
      for (int d = 0; d < kColumns; ++d) {
        if (d == c || (here.columns[d].size == 0 && d != firstEmpty)) continue;
        int k = std::min(ValueOf(top), Takes(here, d)) - 1;
        while (k >= lo && !Joins(stones, TopFor(here, d), StoneOn(top, k))) --k;
        if (k < lo) continue;
        Table next = here;
        next.stones[static_cast<size_t>(c)] = static_cast<uint8_t>(k + 1 >= ValueOf(top) ? 0 : k + 1);
        next.stones[static_cast<size_t>(d)] = static_cast<uint8_t>(here.columns[d].size == 0 ? 0 : lo);
        if (offer(next, true, 1u << c | 1u << d)) return true;
      }
    }
    for (int s = 1; s <= 4; ++s) {
      const int value = here.heights[static_cast<size_t>(s)] + 1;
      if (value > 13) continue;
      const Card card = MakeCard(static_cast<Enums::CardType>(s), value);
      const bool inStock = InStock(card);
      if (inStock) {
        // From a column's bare stock cards, which leaves the most free; else from the stock.
        const uint8_t bare = BareTops(here, s, value);
        for (int c = 0; c < kColumns; ++c) {
          if (!(bare >> c & 1u)) continue;
          Table next = here;
          Shed(next, c);
          ++next.heights[static_cast<size_t>(s)];
          if (offer(next, true, 1u << c)) return true;
        }
        if (bare != 0) continue;
      }
      const int c = inStock ? -1 : ColumnTopped(here, card);
      if (!inStock && c < 0) continue;
      Table next = here;
      if (c >= 0) Lift(next, c);
      ++next.heights[static_cast<size_t>(s)];
      if (offer(next, true, c >= 0 ? 1u << c : 0u)) return true;
    }
    // The tables are looked up only now, in the order they were made, so that the table's cache
    // misses, asked for ahead, overlap.
    for (const Made& made : made_) {
      if (seen_.Insert(made.key)) stack_.push_back(made.table);
    }
    return false;
  }

  // A table Expand made, with its key.
  struct Made {
    Table table;
    uint64_t key;
  };
  std::vector<Made> made_;
  const bool stay_;                       // the stock cards of a line stay bare when the card on them leaves
  std::array<uint16_t, 5> stockRanks_{};  // by suit, the ranks of its stock cards as bits
  uint64_t feet_ = 0;                     // the cards at the foot of a column at the start
  bool won_ = false;
  long nodes_ = 0;
  KeySet seen_;
  std::vector<Table> stack_;
};

// The time `seconds` after `from`.
std::chrono::steady_clock::time_point After(std::chrono::steady_clock::time_point from, double seconds) {
  return from + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

struct Open {
  int score;
  int32_t index;
  bool operator<(const Open& other) const {
    if (score != other.score) return score > other.score;
    return index < other.index;  // newest first among equals: keeps going down a promising line
  }
};

// One best-first search of a deal. It can be run in several stretches, each to a deadline, and
// keeps everything it met in between. With `noise` each position's score gets a random share
// of up to that many points: the same exact search, in another order.
class BestFirst {
 public:
  BestFirst(const Position& start, int draw, uint64_t seed, int noise)
      : start_(start), draw_(draw), rng_(seed), noise_(noise) {
    Position first = start;
    Settle(first, draw, nullptr, Fresh::All());
    Normalise(first, draw);
    if (AllHome(first)) {
      outcome_ = Outcome::Won;
      Position real = start;
      Settle(real, draw, &line_, Fresh::All());
      return;
    }
    if (Deadlocked(first)) {
      outcome_ = Outcome::Lost;
      return;
    }
    seen_.Insert(KeyOfPosition(first));
    stored_.push_back({first, -1, {}, {}, {}});
    open_.push({Distance(first), 0});
  }

  // Searches on until the outcome is known, the clock passes `deadline` or `nodeBudget`
  // positions were made in all.
  Outcome Run(const std::chrono::steady_clock::time_point deadline, long nodeBudget) {
    long checked = nodes_;
    while (outcome_ == Outcome::Unresolved) {
      if (open_.empty()) {
        outcome_ = Outcome::Lost;
        break;
      }
      if (NoTimeToGrow(seen_, deadline)) break;
      const int32_t at = open_.top().index;
      open_.pop();
      Expand(stored_[at].position, stored_[at].duty, at, nullptr, 0);
      if (nodes_ - checked >= 4096) {
        checked = nodes_;
        if (std::chrono::steady_clock::now() > deadline || nodes_ > nodeBudget) break;
      }
    }
    return outcome_;
  }

  long Nodes() const { return nodes_; }
  const std::vector<Move>& Line() const { return line_; }

 private:
  struct Stored {
    Position position;
    int32_t parent;
    Move move;  // the move that reached it from its parent
    struct {
      bool has = false;
      Move move;
    } via;  // and a second one when the first left a move owed
    Duty duty;
  };

  // A position Expand made, before the table is asked about it.
  struct Child {
    const Ranked* ranked = nullptr;
    Position position;
    bool owed = false;  // the move it was made by left the duty unpaid
    bool won = false;
    Duty duty;
    uint64_t free = 0;  // its key owing nothing
  };

  int Jitter() {
    if (noise_ == 0) return 0;
    rng_ = Mix64(rng_);
    return static_cast<int>(rng_ % static_cast<uint64_t>(noise_ + 1));
  }

  // The line to a stored position, each move with the position it was played in (the ones
  // between a move and the move it owed are made again into `between`).
  std::vector<Step> StepsTo(int32_t at, std::deque<Position>& between) const {
    std::vector<Step> steps;
    for (int32_t i = at; stored_[i].parent >= 0; i = stored_[i].parent) {
      const Position& from = stored_[stored_[i].parent].position;
      if (stored_[i].via.has) {
        between.push_back(from);
        Play(between.back(), stored_[i].move);
        SettleAfter(between.back(), stored_[i].move, draw_);
        Normalise(between.back(), draw_);
        steps.push_back({&between.back(), stored_[i].via.move});
      }
      steps.push_back({&from, stored_[i].move});
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
  }

  // Tries every move of `here` (stored as `at`, or reached from it by `firstMove` when depth
  // is 1) that pays `duty`. A new position that owes a move is expanded at once rather than
  // stored: it has few moves, and the next one is all it is for.
  void Expand(const Position& here, const Duty& duty, int32_t at, const Move* firstMove, int depth) {
    std::vector<Ranked>& list = moves_[static_cast<size_t>(depth)];
    GenerateMoves(here, draw_, duty, list);
    // All the new positions are made first and their keys' slots fetched ahead, so that the
    // table's cache misses overlap rather than come one after another; the table is then asked
    // in the moves' order, as if each position were made just before.
    std::vector<Child>& children = children_[static_cast<size_t>(depth)];
    // Only grown: a Child holds a whole position, not worth clearing for every expansion.
    if (children.size() < list.size()) children.resize(list.size());
    const NextHome nextHome = NextHomeOf(HeightsOf(here));
    size_t made = 0;
    for (const Ranked& ranked : list) {
      if (!MayPay(duty, here, ranked.move)) continue;
      Child& child = children[made++];
      child.ranked = &ranked;
      Position& next = child.position;
      next = here;
      Play(next, ranked.move);
      // A move that lays a card on the owed column pays, even when that card then goes home
      // with the safe cards it let go first (a stepping stone): only a column left as it was
      // by the move and by the safe cards still owes.
      const bool paid = !Owed(duty, next);
      SettleAfter(next, ranked.move, draw_, nullptr, &nextHome);
      Normalise(next, draw_);
      child.owed = !paid && Owed(duty, next);
      child.won = !child.owed && AllHome(next);
      if (child.owed || child.won) continue;
      child.duty = DutyOf(here, next, ranked.move, draw_);
      child.free = KeyOfPosition(next);
      if (child.duty.kind != Duty::Kind::None) seen_.Prefetch(child.free);
      seen_.Prefetch(KeyOf(child.free, child.duty, next));
    }
    for (size_t k = 0; k < made; ++k) {
      if (outcome_ != Outcome::Unresolved) return;
      const Child& child = children[k];
      const Ranked& ranked = *child.ranked;
      const Position& next = child.position;
      ++nodes_;
      if (child.owed) continue;
      if (child.won) {
        std::deque<Position> between;
        std::vector<Step> steps = StepsTo(at, between);
        if (firstMove) steps.push_back({&stored_[at].position, *firstMove});
        steps.push_back({&here, ranked.move});
        line_ = GameLine(start_, steps, draw_);
        outcome_ = Outcome::Won;
        return;
      }
      const Duty& nextDuty = child.duty;
      const uint64_t free = child.free;
      // A position that owes a move is worth nothing once it was seen owing none.
      if (nextDuty.kind != Duty::Kind::None && seen_.Contains(free)) continue;
      if (!seen_.Insert(KeyOf(free, nextDuty, next))) continue;
      if (!OnTheRound(next, draw_)) MeetTheWastesTapsLeadTo(next, free, nextDuty);
      if (nextDuty.kind != Duty::Kind::None && depth == 0) {
        Expand(next, nextDuty, at, &ranked.move, 1);
        continue;
      }
      // A new position with no move owed: is the game still open there at all?
      if (nextDuty.kind == Duty::Kind::None && Deadlocked(next)) continue;
      if (firstMove) {
        stored_.push_back({next, at, *firstMove, {true, ranked.move}, nextDuty});
      } else {
        stored_.push_back({next, at, ranked.move, {}, nextDuty});
      }
      open_.push({Distance(next) + ranked.rank / 20 + Jitter(), static_cast<int32_t>(stored_.size() - 1)});
    }
  }

  // With draw 3 a waste left off the round (by a card taken from it) leads by taps, which cost
  // nothing here, to the wastes three, six … cards longer up to the whole talon, and then round
  // from the start. The same table with any of those wastes, owing the same move, can do nothing
  // that this position cannot, so they are met now too: their keys differ from this one's only in
  // the waste's bits, in the same cache line.
  void MeetTheWastesTapsLeadTo(const Position& position, uint64_t free, const Duty& duty) {
    for (int waste = position.wastePos + draw_; waste < position.talonSize; waste += draw_)
      seen_.Insert(KeyOf(WithWaste(free, position, waste), duty, position));
    seen_.Insert(KeyOf(WithWaste(free, position, 0), duty, position));
  }

  const Position start_;
  const int draw_;
  uint64_t rng_;
  const int noise_;
  Outcome outcome_ = Outcome::Unresolved;
  std::vector<Move> line_;
  long nodes_ = 0;
  KeySet seen_;
  std::deque<Stored> stored_;
  std::priority_queue<Open> open_;
  std::array<std::vector<Ranked>, 2> moves_;
  std::array<std::vector<Child>, 2> children_;
};

}  // namespace

StandardSolution SolveStandard(const Position& start, int drawCount, const StandardLimits& limits) {
  const int draw = std::max(1, drawCount);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  const auto at = [&](double share) { return After(started, share * limits.seconds); };
  StandardSolution solution;
  const auto finish = [&](Outcome outcome, const std::vector<Move>& line) {
    solution.outcome = outcome;
    solution.line = line;
    solution.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return solution;
  };
  // How long a search takes varies wildly with the order it happens to try positions in: a deal
  // one order wins at once can keep another busy for minutes in a corner of the game it cannot
  // leave. So the search in its plain order has a first stretch (most deals are settled there,
  // wins and proofs of loss alike), the game with free stock cards the next (FreeStock: it can
  // only prove a deal lost; where it wins, it is searched again with the stock cards it laid left
  // lying, which is closer to the real game), then short searches in random orders, each starting
  // afresh, and the plain search then goes on where it stopped, to the end. With draw 3 the deal
  // is also searched with draw 1, first for a short stretch: a deal won with draw 1 is won in the
  // looser games too, so then neither they nor the rest of that search can prove it lost, and
  // their time goes to the draw-3 searches. Every one of them is exact, so any one's verdict
  // stands. Each stretch has its share of the positions too, and so has each short search: where
  // the time is ample, the positions alone decide, and a deal gets the same verdict however busy
  // the machine is.
  BestFirst plain(start, draw, 0, 0);
  long others = 0;  // the positions the searches other than the plain one made
  const auto share = [&](double of) { return static_cast<long>(of * static_cast<double>(limits.nodeBudget)); };
  const auto runPlain = [&](double until, long nodeBudget) {
    const Outcome outcome = plain.Run(at(until), std::min(nodeBudget, limits.nodeBudget - others));
    solution.nodes = others + plain.Nodes();
    return outcome;
  };
  // The plain search on to the end, which settles the deal as far as it can.
  const auto toTheEnd = [&] {
    const Outcome outcome = runPlain(1.0, limits.nodeBudget);
    return finish(outcome, outcome == Outcome::Won ? plain.Line() : std::vector<Move>{});
  };
  // Counts the positions another search made.
  const auto counted = [&](long nodes) {
    others += nodes;
    solution.nodes = others + plain.Nodes();
  };
  // The searches in random orders, from now to `until`; the line of one that wins goes to `won`.
  std::vector<Move> won;
  const auto runShuffled = [&](double until, long nodeBudget) {
    for (uint64_t seed = 1; Clock::now() < at(until); ++seed) {
      BestFirst shuffled(start, draw, seed, kNoise);
      const Clock::time_point end = std::min(at(until), Clock::now() + (at(kShuffledSlice) - started));
      const Outcome outcome = shuffled.Run(end, std::min(nodeBudget - solution.nodes, share(kShuffledSlice)));
      counted(shuffled.Nodes());
      if (outcome != Outcome::Unresolved) {
        won = shuffled.Line();
        return outcome;
      }
      if (solution.nodes >= nodeBudget) break;
    }
    return Outcome::Unresolved;
  };
  Outcome outcome = runPlain(kFirstShare, share(kFirstShare));
  if (outcome != Outcome::Unresolved) return finish(outcome, plain.Line());
  // Draw 1 can play every card draw 3 can, in the same order (taps bring any stock card up), so
  // a deal lost with draw 1 is lost with draw 3; and with draw 1 the waste's place is not part
  // of the game, so its proofs of loss are often much shorter: of the draw-3 deals the other
  // searches leave open, more are settled by this one than by more of the plain search.
  std::optional<BestFirst> drawOne;
  long drawOneNodes = 0;
  // `nodeBudget` counts its positions from its start.
  const auto runDrawOne = [&](double until, long nodeBudget) {
    const Outcome one = drawOne->Run(at(until), nodeBudget);
    counted(drawOne->Nodes() - drawOneNodes);
    drawOneNodes = drawOne->Nodes();
    return one;
  };
  if (draw != 1) {
    drawOne.emplace(start, 1, 0, 0);
    const Outcome one = runDrawOne(kFirstShare + kDrawOneFirstShare, share(kDrawOneFirstShare));
    if (one == Outcome::Lost) return finish(Outcome::Lost, {});
    if (one == Outcome::Won) {
      const double now = std::chrono::duration<double>(Clock::now() - started).count() / limits.seconds;
      outcome = runShuffled(now + kShuffledWhenDrawOneWinsShare, limits.nodeBudget);
      if (outcome != Outcome::Unresolved) return finish(outcome, won);
      return toTheEnd();
    }
  }
  const double freeShare = draw == 1 ? kFreeStockShareDrawOne : kFreeStockShare;
  const double stayShare = draw == 1 ? kStonesStayShareDrawOne : kStonesStayShare;
  {
    // Lost there is lost here, with either draw. Where its stock cards' free places let it win,
    // which most often it does at once, the time it leaves goes to the searches after it.
    FreeStock free(start, LaidStock::Vanish);
    const Outcome loose = free.Run(at(kFirstShare + freeShare), share(freeShare));
    counted(free.Nodes());
    if (loose == Outcome::Lost) return finish(Outcome::Lost, {});
    if (loose == Outcome::Won) {
      // Won there, it is searched again with the stock cards it laid left lying, and with the
      // time it left.
      const double end = kFirstShare + freeShare + stayShare;
      FreeStock stay(start, LaidStock::Stay);
      const Outcome tight = stay.Run(at(end), share(end) - solution.nodes);
      counted(stay.Nodes());
      if (tight == Outcome::Lost) return finish(Outcome::Lost, {});
    }
  }
  const double shuffledEnd = kFirstShare + freeShare + stayShare + kShuffledShare;
  outcome = runShuffled(shuffledEnd, share(shuffledEnd));
  if (outcome != Outcome::Unresolved) return finish(outcome, won);
  if (draw != 1) {
    const Outcome one = runDrawOne(shuffledEnd + kDrawOneShare, share(kDrawOneFirstShare + kDrawOneShare));
    if (one == Outcome::Lost) return finish(Outcome::Lost, {});
  }
  return toTheEnd();
}

Outcome SolveWithFreeStock(const Position& start, const StandardLimits& limits, LaidStock laid) {
  const auto deadline = After(std::chrono::steady_clock::now(), limits.seconds);
  FreeStock free(start, laid);
  return free.Run(deadline, limits.nodeBudget);
}

StandardSolution SolveStandardInOrder(const Position& start, int drawCount, uint64_t seed,
                                      const StandardLimits& limits) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  BestFirst search(start, std::max(1, drawCount), seed, seed == 0 ? 0 : kNoise);
  const Clock::time_point deadline = After(started, limits.seconds);
  StandardSolution solution;
  solution.outcome = search.Run(deadline, limits.nodeBudget);
  solution.nodes = search.Nodes();
  if (solution.outcome == Outcome::Won) solution.line = search.Line();
  solution.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return solution;
}

}  // namespace solver
