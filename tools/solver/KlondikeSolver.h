// KlondikeSolver: a search over Klondike positions that plays under the game's own laws
// (KlondikeLaws: which card fits where, the level bands of the stock) and wins either a level
// of the ladder (its target slots collected) or a whole standard game (every card home).
// Used by the klondike_solver program that measures the ladder's tables, by its tests and by
// the solver benchmark.
//
// [SECTION] Cards and positions
// [SECTION] Rules, goals and moves
// [SECTION] Playing a position
// [SECTION] Searches
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "playscreen/LevelTargets.h"

namespace solver {

// [SECTION] Cards and positions

// A card packed in one byte: suit (1..4) in the high half, value (1..13) in the low half;
// 0 is no card.
using Card = uint8_t;
constexpr Card MakeCard(Enums::CardType suit, int value) {
  return static_cast<Card>((static_cast<int>(suit) << 4) | value);
}
constexpr Enums::CardType SuitOf(Card card) { return static_cast<Enums::CardType>(card >> 4); }
constexpr int ValueOf(Card card) { return card & 0x0f; }
std::string CardName(Card card);

constexpr int kColumns = 7;
constexpr int kMaxColumn = 20;  // 6 face-down cards and a run King to Ace
constexpr int kTalonCards = 24;
constexpr int kFoundations = 4;

struct Column {
  std::array<Card, kMaxColumn> cards{};  // bottom card first
  uint8_t size = 0;
  uint8_t down = 0;  // the first `down` cards lie face down
};

struct Foundation {
  Card top = 0;        // 0: empty
  uint8_t height = 0;  // cards on it
  uint8_t locked = 0;  // a collected target card at this height stays put
};

// The stock and the waste are one list in draw order: the waste is talon[0..wastePos) with its
// newest card last, the stock is talon[wastePos..talonSize) with its top card first. A stock tap
// moves wastePos on; turning the waste back sets it to 0, which keeps the order of the next pass.
struct Position {
  std::array<Column, kColumns> columns{};
  std::array<Card, kTalonCards> talon{};
  uint8_t talonSize = 0;
  uint8_t wastePos = 0;
  std::array<Foundation, kFoundations> foundations{};
  uint8_t slots = 0;  // collected target slots, bit k - 1 for slot k
};

// The game's layout: cards 0..27 round the columns by KLONDIKE::DealColumnOf, face down but
// each column's top; cards 28..51 onto the stock, the last one dealt on top.
Position DealPosition(const std::vector<Card>& dealOrder);

// [SECTION] Rules, goals and moves

struct Rules {
  int drawCount = 1;
  Enums::ModeGame mode = Enums::ModeGame::Medium;
  // false: a touched card goes where the game sends it (the first foundation that takes it,
  // else the first column in table order). true: the player picks any legal place, and safe
  // cards go home by themselves (the standard game).
  bool playerPicksPlace = false;
};

// What wins: the slots of a level row, or with no row every card on the foundations.
struct Goal {
  const LevelTargetRow* row = nullptr;
  uint8_t FullMask() const;
};

enum class MoveKind : uint8_t {
  Stock,
  TableauToFoundation,
  TableauToColumn,
  WasteToFoundation,
  WasteToColumn,
  FoundationToColumn
};

struct Move {
  MoveKind kind = MoveKind::Stock;
  uint8_t from = 0;   // column or foundation
  uint8_t index = 0;  // the touched card's index in its column
  uint8_t to = 0;     // column or foundation
};
std::string MoveName(const Position& before, const Move& move);

// [SECTION] Playing a position

// Every move the laws allow here (each costs one move of the budget). A King already at the
// bottom of its column is not offered a trip to another empty column: it changes nothing.
void LegalMoves(const Position& position, const Rules& rules, std::vector<Move>& out);
// Plays a move from LegalMoves: removal, placement, the turn of the uncovered card, the target
// slots a card on a foundation fills.
void Apply(Position& position, const Move& move, const Rules& rules, const Goal& goal);
bool IsWon(const Position& position, const Goal& goal);
// A 64-bit key of the position; positions that differ only by columns or foundations trading
// places share it when the player picks places (they are the same game then).
uint64_t PositionKey(const Position& position, const Rules& rules);
// Standard game only: cards no move could ever want back go home at once. Returns how many.
int PlaySafeCardsHome(Position& position, const Rules& rules, const Goal& goal);

// The play screen's points of a won line: 5 per column move, the rank's points per card put on
// a foundation from the tableau or the waste (taken off again when one comes back to a column),
// and 10 for each move left of the budget.
int ScoreOf(const Position& start, const std::vector<Move>& line, const Rules& rules, const Goal& goal,
            const std::vector<int>& rankPoints, int movesBudget);

// [SECTION] Searches

enum class Outcome { Won, Lost, Unresolved };

struct Solution {
  Outcome outcome = Outcome::Unresolved;
  std::vector<Move> line;  // the won line, first move first
  long nodes = 0;          // positions expanded
};

struct SearchLimits {
  long nodeBudget = 200000;
  int maxMoves = 400;  // lines longer than this are not followed
};

// How a short-win search ranks positions: moves spent + weight × (the guess of the moves still
// needed + downWeight × face-down cards). Heavier weights find wins sooner and longer.
struct SearchStyle {
  double weight = 2.0;
  double downWeight = 0.0;
  bool digAll = false;  // the guess counts what it takes to free every card still needed
};

// Short wins: a weighted best-first search. Lost means that every position within maxMoves was
// seen without a win.
Solution SolveShort(const Position& start, const Rules& rules, const Goal& goal, const SearchLimits& limits,
                    const SearchStyle& style = {});
// A level deal: several short-win styles in turn, each with a share of the node budget; the
// first that settles the deal answers.
Solution SolveLevel(const Position& start, const Rules& rules, const Goal& goal, long nodeBudget);
// Any win: a depth-first search with good moves first and every position seen once. Lost
// means the whole game tree was walked.
Solution SolveAny(const Position& start, const Rules& rules, const Goal& goal, const SearchLimits& limits);

}  // namespace solver
