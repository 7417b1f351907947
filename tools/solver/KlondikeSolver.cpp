/*
 * Positions are plain values: LegalMoves lists what can be played on one, Apply changes it in
 * place, and the searches work on copies. SolveShort keeps a frontier ordered by moves spent plus
 * a weighted Guess and rebuilds each position from its parent when it is popped, while SolveAny
 * walks depth first with its own stack. Both run Settle after each move and tell positions apart
 * by HashOf alone, kept in a PositionTable. SolveLevel runs SolveShort under several styles. Apply
 * does not check legality, so callers must hand it moves that LegalMoves gave for that same
 * position.
 */
#include "tools/solver/KlondikeSolver.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "rules/klondike/KlondikeLaws.h"
#include "tools/solver/PositionTable.h"

namespace solver {

namespace {

constexpr int kColumnMovePoints = 5;
constexpr int kMovesLeftPoints = 10;

// An empty column gives 0, whose suit and value are both 0; FitsColumn passes that pair to the
// laws to stand for an empty column.
Card TopOf(const Column& column) { return column.size == 0 ? 0 : column.cards[column.size - 1]; }
Card WasteTop(const Position& position) { return position.wastePos == 0 ? 0 : position.talon[position.wastePos - 1]; }

bool FitsColumn(Card card, const Column& column, const Rules& rules) {
  const Card top = TopOf(column);
  return KLONDIKE::FitsOnColumn(SuitOf(card), ValueOf(card), SuitOf(top), ValueOf(top), rules.mode);
}

bool FitsFoundation(Card card, const Foundation& foundation) {
  return KLONDIKE::FitsOnFoundation(SuitOf(card), ValueOf(card), SuitOf(foundation.top), foundation.height);
}

// The first foundation in table order that takes the card, or -1. Aces go to the first empty
// one, which is also the only choice worth a player's while: empty foundations are alike.
int FoundationFor(const Position& position, Card card) {
  // An empty foundation is passed to the laws with suit 0 and height 0. Table order matters when
  // two foundations would take the same card, because the first one wins.
  for (int f = 0; f < kFoundations; ++f) {
    if (FitsFoundation(card, position.foundations[f])) return f;
  }
  return -1;
}

// The columns a card may go to, skipping its own: the game's first fitting one, or every
// fitting one when the player picks (empty columns are alike, so only the first empty one).
void ColumnsFor(const Position& position, Card card, int ownColumn, const Rules& rules, std::vector<int>& out) {
  out.clear();
  bool emptyOffered = false;
  for (int c = 0; c < kColumns; ++c) {
    if (c == ownColumn) continue;
    const Column& column = position.columns[c];
    if (!FitsColumn(card, column, rules)) continue;
    if (column.size == 0 && emptyOffered) continue;
    emptyOffered = emptyOffered || column.size == 0;
    out.push_back(c);
    // When the game picks the place, the first fitting column is the whole answer, so the list
    // never holds more than one entry.
    if (!rules.playerPicksPlace) return;
  }
}

void AddColumnMoves(MoveKind kind, int from, int index, const std::vector<int>& columns, std::vector<Move>& out) {
  for (int to : columns)
    out.push_back({kind, static_cast<uint8_t>(from), static_cast<uint8_t>(index), static_cast<uint8_t>(to)});
}

// The columns vector is scratch space that LegalMoves shares between the helpers; ColumnsFor
// clears it before filling it. When the game picks the place, a waste card that fits a foundation
// gets no column move at all.
void AddWasteMoves(const Position& position, const Rules& rules, std::vector<int>& columns, std::vector<Move>& out) {
  const Card card = WasteTop(position);
  if (card == 0) return;
  const int foundation = FoundationFor(position, card);
  if (foundation >= 0) {
    out.push_back({MoveKind::WasteToFoundation, 0, 0, static_cast<uint8_t>(foundation)});
    if (!rules.playerPicksPlace) return;
  }
  ColumnsFor(position, card, -1, rules, columns);
  AddColumnMoves(MoveKind::WasteToColumn, 0, 0, columns, out);
}

void AddTableauMoves(const Position& position, int c, const Rules& rules, std::vector<int>& columns,
                     std::vector<Move>& out) {
  const Column& column = position.columns[c];
  // Starts at the first face-up card, and each index stands for that card with everything above
  // it. Nothing here checks that those cards form a run: it relies on DealPosition leaving one
  // face-up card per column and on later arrivals having passed FitsColumn.
  for (int i = column.down; i < column.size; ++i) {
    const Card card = column.cards[i];
    const bool isTop = i == column.size - 1;
    // Only the last card of a column can go home; a card with others on it is offered to columns
    // alone.
    const int foundation = isTop ? FoundationFor(position, card) : -1;
    if (foundation >= 0) {
      out.push_back({MoveKind::TableauToFoundation, static_cast<uint8_t>(c), static_cast<uint8_t>(i),
                     static_cast<uint8_t>(foundation)});
      if (!rules.playerPicksPlace) continue;
    }
    ColumnsFor(position, card, c, rules, columns);
    // A bare King run going to another empty column only swaps two columns.
    if (i == 0 && !columns.empty() && position.columns[columns.front()].size == 0) columns.erase(columns.begin());
    AddColumnMoves(MoveKind::TableauToColumn, c, i, columns, out);
  }
}

void AddFoundationMoves(const Position& position, const Rules& rules, std::vector<int>& columns,
                        std::vector<Move>& out) {
  for (int f = 0; f < kFoundations; ++f) {
    const Foundation& foundation = position.foundations[f];
    // Cards put on after the last collected target may come back, those at or below it may not.
    // With a target collected at height 5 and two more cards on top, height is 7 and locked is 5,
    // so the 7 and then the 6 can return, but not the 5.
    if (foundation.height == 0 || foundation.height <= foundation.locked) continue;
    ColumnsFor(position, foundation.top, -1, rules, columns);
    AddColumnMoves(MoveKind::FoundationToColumn, f, 0, columns, out);
  }
}

// Turns the new top face up once the face-up cards are gone. A column of size 4 with 3 down that
// loses its top has size 3 and down 3, and down becomes 2. A column that empties already has down
// 0, because moves take face-up cards only.
void TurnTop(Column& column) {
  if (column.size > 0 && column.down >= column.size) column.down = column.size - 1;
}

// There is no bounds check, so kMaxColumn has to cover the longest column that play can build.
void PushOnColumn(Column& column, Card card) { column.cards[column.size++] = card; }

// Needs a non-empty waste. Closing the gap keeps the draw order, and lowering wastePos with
// talonSize leaves the same card on top of the stock: with 24 cards and wastePos 3, the card at 2
// goes, the rest slide down, and the old talon[3] is now talon[2], where the stock begins.
Card TakeWasteTop(Position& position) {
  const int at = position.wastePos - 1;
  const Card card = position.talon[at];
  std::copy(position.talon.begin() + at + 1, position.talon.begin() + position.talonSize, position.talon.begin() + at);
  --position.talonSize;
  --position.wastePos;
  position.talon[position.talonSize] = 0;
  return card;
}

// A foundation stores just its top and height, since it holds one suit in rising order. The value
// sits in the low half of the byte, so card - 1 is the next lower card of the same suit; the last
// card off must reset top to 0 instead.
Card TakeFoundationTop(Foundation& foundation) {
  const Card card = foundation.top;
  --foundation.height;
  foundation.top = foundation.height == 0 ? 0 : static_cast<Card>(card - 1);
  return card;
}

bool SlotMatches(const LevelTargetEntry& entry, Card card) {
  return entry.suit == SuitOf(card) && entry.value == ValueOf(card);
}

// The play screen's offer of a card just put on a foundation: an Ace entry or a plain row
// fills every matching slot; a once row fills only its first free matching slot.
bool OfferToTargets(Position& position, Card card, const Goal& goal) {
  // Without a row there are no slots, so nothing is collected and no foundation is ever locked in
  // a standard game.
  if (goal.row == nullptr) return false;
  const bool firstOnly = goal.row->once && ValueOf(card) != 1;
  bool filled = false;
  for (size_t k = 0; k < goal.row->entries.size(); ++k) {
    const uint8_t bit = static_cast<uint8_t>(1u << k);
    if (!SlotMatches(goal.row->entries[k], card)) continue;
    // In a once row a filled slot is passed over so that a second copy reaches the next one. With
    // two entries for the same 5, the first 5 sets bit 0 and stops, and the second skips bit 0 and
    // sets bit 1.
    if (goal.row->once && ValueOf(card) != 1 && (position.slots & bit)) continue;
    // Reports true only when a slot was newly filled. A card that matches nothing but filled slots
    // therefore does not move the lock in PutOnFoundation.
    filled = filled || !(position.slots & bit);
    position.slots |= bit;
    if (firstOnly) break;
  }
  return filled;
}

void PutOnFoundation(Position& position, int f, Card card, const Goal& goal) {
  Foundation& foundation = position.foundations[f];
  foundation.top = card;
  ++foundation.height;
  // A collected target card answers no gesture, so it and everything under it stay home.
  if (OfferToTargets(position, card, goal)) foundation.locked = foundation.height;
}

// Two foundations may hold the same suit, so the taller one counts; a suit with nothing home gives
// 0.
int SuitHeight(const Position& position, Enums::CardType suit) {
  int height = 0;
  for (const Foundation& foundation : position.foundations) {
    if (foundation.height > 0 && SuitOf(foundation.top) == suit) height = std::max<int>(height, foundation.height);
  }
  return height;
}

// A card is held back while a lower card might still want to lie on it. A 6 of hearts needs both
// black suits home up to 5, so that no black 5 is waiting for it, and diamonds up to 4. Aces and
// twos pass at once, since only an Ace could want a two and Aces can go home themselves.
bool IsSafeHome(const Position& position, Card card) {
  const int value = ValueOf(card);
  if (value <= 2) return true;
  const bool black = KLONDIKE::IsBlackSuit(SuitOf(card));
  for (int s = 1; s <= 4; ++s) {
    const auto suit = static_cast<Enums::CardType>(s);
    if (suit == SuitOf(card)) continue;
    const int need = KLONDIKE::IsBlackSuit(suit) == black ? value - 2 : value - 1;
    if (SuitHeight(position, suit) < need) return false;
  }
  return true;
}

}  // namespace

// Index 0 in both tables is a filler, so suits 1..4 and values 1..13 index them directly: suit 2
// with value 10 prints as H10.
std::string CardName(Card card) {
  static const char* kValues[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = {'?', 'C', 'H', 'D', 'S'};
  if (card == 0) return "--";
  return std::string(1, kSuits[static_cast<int>(SuitOf(card)) & 7]) + kValues[ValueOf(card)];
}

Position DealPosition(const std::vector<Card>& dealOrder) {
  Position position;
  const int total = static_cast<int>(dealOrder.size());
  for (int i = 0; i < KLONDIKE::kTableauCards && i < total; ++i) {
    PushOnColumn(position.columns[KLONDIKE::DealColumnOf(i)], dealOrder[i]);
  }
  // Runs after all columns are filled, because the face-up card is the last one each column
  // received.
  for (Column& column : position.columns) column.down = column.size == 0 ? 0 : column.size - 1;
  // The last card dealt lies on top of the stock, so it is the first one a tap turns.
  for (int j = total - 1; j >= KLONDIKE::kTableauCards; --j) position.talon[position.talonSize++] = dealOrder[j];
  return position;
}

uint8_t Goal::FullMask() const {
  // A row of three entries gives (1 << 3) - 1 = 7, one bit per slot. The mask lives in a byte, as
  // Position::slots does, so a row can have at most 8 entries.
  if (row == nullptr) return 0;
  return static_cast<uint8_t>((1u << row->entries.size()) - 1);
}

// Needs the position as it was before the move, because the card is read from the place it is
// about to leave. Columns are numbered from 1 in the text.
std::string MoveName(const Position& before, const Move& move) {
  const auto cardAt = [&](int c, int i) { return CardName(before.columns[c].cards[i]); };
  const std::string to = " to column " + std::to_string(move.to + 1);
  switch (move.kind) {
    case MoveKind::Stock:
      return before.wastePos < before.talonSize ? "tap the stock" : "turn the waste back";
    case MoveKind::TableauToFoundation:
      return cardAt(move.from, move.index) + " from column " + std::to_string(move.from + 1) + " home";
    case MoveKind::TableauToColumn:
      return cardAt(move.from, move.index) + " from column " + std::to_string(move.from + 1) + to;
    case MoveKind::WasteToFoundation:
      return CardName(WasteTop(before)) + " from the waste home";
    case MoveKind::WasteToColumn:
      return CardName(WasteTop(before)) + " from the waste" + to;
    case MoveKind::FoundationToColumn:
      return CardName(before.foundations[move.from].top) + " back from a foundation" + to;
  }
  return "?";
}

void LegalMoves(const Position& position, const Rules& rules, std::vector<Move>& out) {
  out.clear();
  std::vector<int> columns;
  columns.reserve(kColumns);
  AddWasteMoves(position, rules, columns, out);
  for (int c = 0; c < kColumns; ++c) AddTableauMoves(position, c, rules, columns, out);
  AddFoundationMoves(position, rules, columns, out);
  // Offered as long as the talon holds a card, even with the whole stock turned, when the same
  // move turns the waste back. Passes are not limited or counted.
  if (position.talonSize > 0) out.push_back({MoveKind::Stock, 0, 0, 0});
}

void Apply(Position& position, const Move& move, const Rules& rules, const Goal& goal) {
  switch (move.kind) {
    case MoveKind::Stock:
      // A short last draw takes what is left: with drawCount 3 and two cards in the stock,
      // wastePos moves on by two. Turning the waste back is a separate move that draws nothing.
      if (position.wastePos < position.talonSize) {
        position.wastePos =
            static_cast<uint8_t>(std::min<int>(position.wastePos + rules.drawCount, position.talonSize));
      } else {
        position.wastePos = 0;
      }
      return;
    case MoveKind::TableauToFoundation: {
      Column& column = position.columns[move.from];
      // Takes the top card whatever move.index says; the index matters for MoveName and ScoreOf,
      // which read the card through it.
      const Card card = column.cards[--column.size];
      column.cards[column.size] = 0;
      TurnTop(column);
      PutOnFoundation(position, move.to, card, goal);
      return;
    }
    case MoveKind::TableauToColumn: {
      Column& from = position.columns[move.from];
      Column& to = position.columns[move.to];
      // Cards are copied from the touched one upwards, so the run keeps its order. from.size must
      // stay unchanged until the loop ends, and the two columns must differ, which LegalMoves
      // ensures by skipping a card's own column.
      for (int i = move.index; i < from.size; ++i) {
        PushOnColumn(to, from.cards[i]);
        from.cards[i] = 0;
      }
      from.size = move.index;
      TurnTop(from);
      return;
    }
    case MoveKind::WasteToFoundation:
      PutOnFoundation(position, move.to, TakeWasteTop(position), goal);
      return;
    case MoveKind::WasteToColumn:
      PushOnColumn(position.columns[move.to], TakeWasteTop(position));
      return;
    case MoveKind::FoundationToColumn:
      PushOnColumn(position.columns[move.to], TakeFoundationTop(position.foundations[move.from]));
      return;
  }
}

bool IsWon(const Position& position, const Goal& goal) {
  // A level is won by its slots alone, however many cards are still on the table. Without a row
  // the heights must add up to 52, one full deck.
  if (goal.row != nullptr) return position.slots == goal.FullMask();
  int home = 0;
  for (const Foundation& foundation : position.foundations) home += foundation.height;
  return home == 52;
}

// Each card sent home starts the scan again, because it raises a suit's height and may uncover a
// new top, and either can make another card safe. The loop ends since each further lap has put a
// card on a foundation. It does not look at playerPicksPlace itself; Settle does that for the
// searches.
int PlaySafeCardsHome(Position& position, const Rules& rules, const Goal& goal) {
  int played = 0;
  for (bool again = true; again;) {
    again = false;
    const Card waste = WasteTop(position);
    if (waste != 0 && IsSafeHome(position, waste)) {
      const int f = FoundationFor(position, waste);
      if (f >= 0) {
        Apply(position, {MoveKind::WasteToFoundation, 0, 0, static_cast<uint8_t>(f)}, rules, goal);
        again = true;
        ++played;
        continue;
      }
    }
    for (int c = 0; c < kColumns && !again; ++c) {
      const Card top = TopOf(position.columns[c]);
      if (top == 0 || !IsSafeHome(position, top)) continue;
      const int f = FoundationFor(position, top);
      if (f < 0) continue;
      Apply(position,
            {MoveKind::TableauToFoundation, static_cast<uint8_t>(c), static_cast<uint8_t>(position.columns[c].size - 1),
             static_cast<uint8_t>(f)},
            rules, goal);
      again = true;
      ++played;
    }
  }
  return played;
}

int ScoreOf(const Position& start, const std::vector<Move>& line, const Rules& rules, const Goal& goal,
            const std::vector<int>& rankPoints, int movesBudget) {
  // The line is replayed on a copy, and each move is scored before Apply, while its card still
  // lies at the place it leaves. rankPoints is indexed by value - 1, so it needs an entry for each
  // rank from the Ace at 0 to the King at 12.
  Position position = start;
  int score = 0;
  for (const Move& move : line) {
    switch (move.kind) {
      case MoveKind::TableauToColumn:
      case MoveKind::WasteToColumn:
        score += kColumnMovePoints;
        break;
      case MoveKind::TableauToFoundation:
        score += rankPoints[ValueOf(position.columns[move.from].cards[move.index]) - 1];
        break;
      case MoveKind::WasteToFoundation:
        score += rankPoints[ValueOf(WasteTop(position)) - 1];
        break;
      case MoveKind::FoundationToColumn:
        // With 10 points for the rank, a card that comes back scores 5 - 10 = -5.
        score += kColumnMovePoints - rankPoints[ValueOf(position.foundations[move.from].top) - 1];
        break;
      case MoveKind::Stock:
        break;
    }
    Apply(position, move, rules, goal);
  }
  // Stock taps score nothing but still use up the budget. A budget of 100 and a line of 80 moves
  // add 10 * 20 = 200, and a line over the budget adds 0 rather than a penalty.
  return score + kMovesLeftPoints * std::max(0, movesBudget - static_cast<int>(line.size()));
}

// [SECTION] Searches

namespace {

// Spreads small differences over all 64 bits, so that the column keys can be added up in HashOf
// without similar columns cancelling out.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t HashBytes(const uint8_t* bytes, int count, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ull ^ seed;
  for (int i = 0; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

// When the player picks places, columns and foundations that trade places are the same game;
// when the game picks them (first fitting place in table order) their order matters.
uint64_t HashOf(const Position& position, const Rules& rules) {
  // Sums ignore order, so swapped columns give the same key, while the chained Mix makes order
  // count. Since the searches compare keys and not positions, anything that affects later play has
  // to go in: face-down counts, locks, slots and wastePos are here for that reason.
  uint64_t columns = 0;
  for (const Column& column : position.columns) {
    const uint64_t h = Mix(HashBytes(column.cards.data(), column.size, column.down * 131 + 7));
    columns = rules.playerPicksPlace ? columns + h : Mix(columns ^ h);
  }
  uint64_t foundations = 0;
  for (const Foundation& foundation : position.foundations) {
    const uint64_t h = Mix(foundation.top * 977u + foundation.height * 31u + foundation.locked);
    foundations = rules.playerPicksPlace ? foundations + h : Mix(foundations ^ h);
  }
  const uint64_t talon = HashBytes(position.talon.data(), position.talonSize, position.wastePos);
  return Mix(columns ^ Mix(foundations + position.slots) ^ (talon * 0x9E3779B97F4A7C15ull));
}

// Where the nearest copy of a card lies, in moves it takes at least to free it.
int DigCost(const Position& position, Card card, const Rules& rules) {
  // 1000 marks a card that was not found; it ends as 0, so a card that is neither in a column nor
  // in the talon adds nothing to the guess.
  int best = 1000;
  for (const Column& column : position.columns) {
    for (int i = 0; i < column.size; ++i) {
      if (column.cards[i] != card) continue;
      // For a face-down card this is one move for the face-up run plus one for each face-down card
      // above it: index 0 under 3 face-down cards costs 3. A covered face-up card costs 1, as the
      // run on it can leave in one move, and a top card costs 0.
      const int cost = i < column.down ? column.down - i : (i < column.size - 1 ? 1 : 0);
      best = std::min(best, cost);
    }
  }
  const int draw = std::max(1, rules.drawCount);
  for (int p = 0; p < position.talonSize; ++p) {
    if (position.talon[p] != card) continue;
    int cost = 0;
    if (p >= position.wastePos) {
      // Taps until the draw reaches the card, rounded up: with drawCount 3, wastePos 0 and p 4, (4
      // + 3) / 3 = 2.
      cost = (p - position.wastePos + draw) / draw;
    } else if (p < position.wastePos - 1) {
      // A card buried in the waste is reached by playing off those above it or by going round: the
      // taps left, one turn back, then taps up to it. With drawCount 1, 10 cards, wastePos 6 and p
      // 2, that is 3 cards against 4 + 1 + 3 = 8, so 3. The newest waste card matches neither
      // branch and costs 0.
      const int cycle = (position.talonSize - position.wastePos + draw - 1) / draw + 1 + (p + draw) / draw;
      cost = std::min(position.wastePos - 1 - p, cycle);
    }
    best = std::min(best, cost);
  }
  return best == 1000 ? 0 : best;
}

struct Requirement {
  Enums::CardType suit;
  int value;
};

void RequirementsOf(const Position& position, const Goal& goal, std::vector<Requirement>& out) {
  out.clear();
  if (goal.row == nullptr) {
    for (int s = 1; s <= 4; ++s) out.push_back({static_cast<Enums::CardType>(s), 13});
    return;
  }
  for (size_t k = 0; k < goal.row->entries.size(); ++k) {
    if (position.slots & (1u << k)) continue;
    out.push_back({goal.row->entries[k].suit, goal.row->entries[k].value});
  }
  // Highest value first, because Guess lets a lower target ride along on a foundation already
  // planned for a higher one of its suit.
  std::sort(out.begin(), out.end(), [](const Requirement& a, const Requirement& b) { return a.value > b.value; });
}

int FaceDownCards(const Position& position) {
  int down = 0;
  for (const Column& column : position.columns) down += column.down;
  return down;
}

// A guess of the moves still needed: the cards that must still go home on the foundations
// that can reach the targets, plus what it takes to free the next card each of those needs.
int Guess(const Position& position, const Goal& goal, const Rules& rules, bool digAll) {
  // Gives each open target a foundation. With no hearts home, targets 5 and 3 of hearts cost 5
  // card moves together: the 5 claims an empty foundation and the 3 is passed on the way. The
  // result can be too high, since the same stock taps may be counted for several cards, so the
  // searches cannot promise the shortest win.
  std::vector<Requirement> needs;
  needs.reserve(8);
  RequirementsOf(position, goal, needs);
  struct Plan {
    Enums::CardType suit = Enums::CardType::None;
    int target = 0;
    uint16_t served = 0;
  };
  std::array<Plan, kFoundations> plans{};
  std::array<bool, kFoundations> planned{};
  int cost = 0;
  for (const Requirement& need : needs) {
    // One bit per rank marks what a planned foundation already delivers. It passes each rank once,
    // so a second target for the same card has to find another foundation.
    const uint16_t bit = static_cast<uint16_t>(1u << need.value);
    int pick = -1;
    for (int f = 0; f < kFoundations && pick < 0; ++f) {
      const Foundation& foundation = position.foundations[f];
      const bool onWay = planned[f] && foundation.height < need.value && plans[f].target >= need.value &&
                         plans[f].suit == need.suit && !(plans[f].served & bit);
      if (onWay) pick = f;
    }
    if (pick >= 0) {
      plans[pick].served |= bit;
      continue;
    }
    int bestHeight = -1;
    // Takes the tallest unplanned foundation of the suit that is still below the target. An empty
    // one has height 0 and is chosen only when no started one fits.
    for (int f = 0; f < kFoundations; ++f) {
      const Foundation& foundation = position.foundations[f];
      if (planned[f] || foundation.height >= need.value) continue;
      if (foundation.height > 0 && SuitOf(foundation.top) != need.suit) continue;
      if (foundation.height > bestHeight) {
        bestHeight = foundation.height;
        pick = f;
      }
    }
    // With no foundation to use, the target is charged as a full build from the Ace.
    if (pick < 0) {
      cost += need.value;
      continue;
    }
    planned[pick] = true;
    plans[pick] = {need.suit, need.value, bit};
    cost += need.value - bestHeight;
    // With hearts at 3 and a target of 6, the 3 card moves are joined by the cost of freeing the 4
    // alone, or of the 4, 5 and 6 when digAll is set.
    const int lastDug = digAll ? need.value : bestHeight + 1;
    for (int v = bestHeight + 1; v <= lastDug; ++v) cost += DigCost(position, MakeCard(need.suit, v), rules);
  }
  return cost;
}

// Holds a parent index and a move instead of a whole Position, which keeps the queue small;
// SolveShort plays the move again on popping. std::priority_queue serves the largest element
// first, so the comparison on f is reversed to bring the lowest up. On equal f the entry with more
// moves behind it goes first.
struct Frontier {
  float f;
  uint16_t g;
  int32_t parent;
  Move move;
  bool operator<(const Frontier& other) const {
    if (f != other.f) return f > other.f;
    return g < other.g;
  }
};

struct Expanded {
  Position position;
  int32_t parent;
  Move move;
  uint16_t g;
};

// Walks the parent links back to the root at index 0, which has no move of its own. Cards that
// Settle plays are not in the line, so replaying one with playerPicksPlace set needs
// PlaySafeCardsHome before the first move and after each one.
std::vector<Move> LineTo(const std::vector<Expanded>& expanded, int32_t index) {
  std::vector<Move> line;
  for (int32_t at = index; at > 0; at = expanded[at].parent) line.push_back(expanded[at].move);
  std::reverse(line.begin(), line.end());
  return line;
}

void Settle(Position& position, const Rules& rules, const Goal& goal) {
  if (rules.playerPicksPlace) PlaySafeCardsHome(position, rules, goal);
}

}  // namespace

uint64_t PositionKey(const Position& position, const Rules& rules) { return HashOf(position, rules); }

Solution SolveShort(const Position& start, const Rules& rules, const Goal& goal, const SearchLimits& limits,
                    const SearchStyle& style) {
  Solution solution;
  Position first = start;
  Settle(first, rules, goal);
  // Settling may already win the game; the outcome is then Won with an empty line.
  if (IsWon(first, goal)) {
    solution.outcome = Outcome::Won;
    return solution;
  }
  PositionTable seen;
  std::vector<Expanded> expanded;
  expanded.reserve(std::min<long>(limits.nodeBudget + 1, 1 << 20));
  expanded.push_back({first, -1, {}, 0});
  seen.Improve(HashOf(first, rules), 0);
  std::priority_queue<Frontier> frontier;
  std::vector<Move> moves;
  int32_t current = 0;
  while (true) {
    // This reference into expanded holds because nothing is added to the vector until the moves
    // below have been tried.
    const Position& here = expanded[current].position;
    const int g = expanded[current].g;
    ++solution.nodes;
    // A position at the move cap is kept but not expanded, so no line grows longer than maxMoves.
    if (g < limits.maxMoves) {
      LegalMoves(here, rules, moves);
      for (const Move& move : moves) {
        Position next = here;
        Apply(next, move, rules, goal);
        Settle(next, rules, goal);
        // The win is tested as soon as a position is reached, before it is queued. This ends the
        // search early, and the line returned is not necessarily the shortest.
        if (IsWon(next, goal)) {
          solution.line = LineTo(expanded, current);
          solution.line.push_back(move);
          solution.outcome = Outcome::Won;
          return solution;
        }
        if (!seen.Improve(HashOf(next, rules), static_cast<uint16_t>(g + 1))) continue;
        const double guess = Guess(next, goal, rules, style.digAll) + style.downWeight * FaceDownCards(next);
        const float f = static_cast<float>(g + 1 + style.weight * guess);
        frontier.push({f, static_cast<uint16_t>(g + 1), current, move});
      }
    }
    // The next position to expand: the best one whose line is still the shortest known.
    while (true) {
      if (frontier.empty()) {
        solution.outcome = Outcome::Lost;
        return solution;
      }
      // Out of budget, the outcome keeps its default, Unresolved.
      if (solution.nodes >= limits.nodeBudget) return solution;
      const Frontier best = frontier.top();
      frontier.pop();
      Position next = expanded[best.parent].position;
      Apply(next, best.move, rules, goal);
      Settle(next, rules, goal);
      // Queue entries are not removed when a shorter line to the same position turns up later;
      // they are dropped here. Apply and Settle must run exactly as they did when the entry was
      // queued, or the key would not match.
      if (seen.Get(HashOf(next, rules)) < best.g) continue;
      expanded.push_back({next, best.parent, best.move, best.g});
      current = static_cast<int32_t>(expanded.size() - 1);
      break;
    }
  }
}

namespace {

// Moves most likely to help first: cards home, cards that free a face-down card, waste cards
// into play, then the rest, the stock last.
int RankOf(const Position& position, const Move& move) {
  switch (move.kind) {
    case MoveKind::TableauToFoundation:
    case MoveKind::WasteToFoundation:
      return 0;
    case MoveKind::TableauToColumn: {
      const Column& column = position.columns[move.from];
      // Moving all the face-up cards turns the face-down card beneath them. Index 0 empties the
      // column, and a move that splits a run ranks below both.
      if (move.index == column.down && column.down > 0) return 1;
      if (move.index == 0) return 2;
      return 4;
    }
    case MoveKind::WasteToColumn:
      return 3;
    case MoveKind::FoundationToColumn:
      return 5;
    case MoveKind::Stock:
      return 6;
  }
  return 7;
}

// next is advanced before the move is tried, so moves[next - 1] is the move the current path took
// from this frame. SolveAny reads the won line off the stack that way.
struct Frame {
  Position position;
  std::vector<Move> moves;
  size_t next = 0;
};

void OrderMoves(const Position& position, std::vector<Move>& moves) {
  // The sort is stable so that moves of equal rank keep LegalMoves' order and a search repeats
  // exactly.
  std::stable_sort(moves.begin(), moves.end(),
                   [&](const Move& a, const Move& b) { return RankOf(position, a) < RankOf(position, b); });
}

}  // namespace

Solution SolveAny(const Position& start, const Rules& rules, const Goal& goal, const SearchLimits& limits) {
  Solution solution;
  PositionTable seen;
  std::vector<Frame> stack;
  // The stack never outgrows this, so pushing a frame does not copy the ones below it.
  stack.reserve(limits.maxMoves + 1);
  stack.push_back({start, {}, 0});
  Settle(stack.back().position, rules, goal);
  if (IsWon(stack.back().position, goal)) {
    solution.outcome = Outcome::Won;
    return solution;
  }
  seen.Improve(HashOf(stack.back().position, rules), 0);
  LegalMoves(stack.back().position, rules, stack.back().moves);
  OrderMoves(stack.back().position, stack.back().moves);
  bool cutShort = false;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.moves.size()) {
      stack.pop_back();
      continue;
    }
    // Nodes count moves played here, and running out leaves the outcome Unresolved.
    if (solution.nodes >= limits.nodeBudget) return solution;
    const Move move = top.moves[top.next++];
    Position next = top.position;
    Apply(next, move, rules, goal);
    Settle(next, rules, goal);
    ++solution.nodes;
    if (IsWon(next, goal)) {
      for (const Frame& frame : stack) solution.line.push_back(frame.moves[frame.next - 1]);
      solution.outcome = Outcome::Won;
      return solution;
    }
    // The count passed is 0 for all positions, so the table serves as a plain set of visited ones
    // and the length of the path plays no part.
    if (!seen.Improve(HashOf(next, rules), 0)) continue;
    if (static_cast<int>(stack.size()) >= limits.maxMoves) {
      // The position is marked as seen but its moves stay untried, so emptying the stack no longer
      // proves that there is no win.
      cutShort = true;
      continue;
    }
    stack.push_back({next, {}, 0});
    LegalMoves(stack.back().position, rules, stack.back().moves);
    OrderMoves(stack.back().position, stack.back().moves);
  }
  solution.outcome = cutShort ? Outcome::Unresolved : Outcome::Lost;
  return solution;
}

Solution SolveLevel(const Position& start, const Rules& rules, const Goal& goal, long nodeBudget) {
  // From the most careful to the greediest: a style that loses itself in one deal's plateau of
  // equal guesses usually finds its way in another's, so each gets a share of the budget.
  static const SearchStyle kStyles[] = {
      {2.0, 0.0, true}, {4.0, 0.0, true}, {8.0, 0.0, true}, {4.0, 1.0, true}, {8.0, 1.0, false}};
  constexpr long kStyleCount = sizeof(kStyles) / sizeof(kStyles[0]);
  SearchLimits limits;
  // With five styles a budget of 200000 gives 40000 nodes to each, and a tiny budget still gives
  // 1. maxMoves keeps its default.
  limits.nodeBudget = std::max(1L, nodeBudget / kStyleCount);
  Solution total;
  for (const SearchStyle& style : kStyles) {
    // Each style starts from scratch with its own table. A Lost also settles the deal, since it
    // means the frontier ran empty, and nodes adds up the work of the styles tried so far.
    Solution solution = SolveShort(start, rules, goal, limits, style);
    solution.nodes += total.nodes;
    if (solution.outcome != Outcome::Unresolved) return solution;
    total = solution;
  }
  return total;
}

}  // namespace solver
