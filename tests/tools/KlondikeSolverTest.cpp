/*
 * Checks the Klondike solver in two ways: tiny hand-built positions with a known shortest line,
 * score or verdict, and random playouts on dealt tables. In a playout each generated move is
 * compared with the game's own laws before it is applied, and the position is checked for order
 * and for lost or extra cards afterwards. The helpers between the tests restate where a tap sends
 * a card, so the move generator is measured against something other than itself. Seeds are fixed,
 * so a failing run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Random.h"
#include "rules/klondike/KlondikeLaws.h"
#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

using CardType = Enums::CardType;
using solver::Card;
using solver::MakeCard;
using solver::Move;
using solver::MoveKind;
using solver::Position;

constexpr Card kHA = MakeCard(CardType::Heart, 1);
constexpr Card kH2 = MakeCard(CardType::Heart, 2);
constexpr Card kH3 = MakeCard(CardType::Heart, 3);

// Cards go in bottom first, and `down` counts the face-down ones from the bottom. They are added
// to what the column already holds, so start from a fresh position.
void SetColumn(Position& position, int c, std::vector<Card> cards, int down) {
  solver::Column& column = position.columns[c];
  for (Card card : cards) column.cards[column.size++] = card;
  column.down = static_cast<uint8_t>(down);
}

// The first card given is the first one drawn. wastePos is left alone, so nothing is put on the
// waste.
void SetStock(Position& position, std::vector<Card> topFirst) {
  for (Card card : topFirst) position.talon[position.talonSize++] = card;
}

// The false marks a row that is not a once row; AOnceRowNeedsBothCopies sets it to true.
LevelTargetRow PlainRow(std::vector<LevelTargetEntry> entries) { return {false, std::move(entries)}; }

solver::Solution Shortest(const Position& start, const solver::Rules& rules, const solver::Goal& goal) {
  solver::SearchLimits limits;
  limits.nodeBudget = 100000;
  return solver::SolveShort(start, rules, goal, limits, {1.0, 0.0});
}

TEST(KlondikeSolverTest, WinsATinyDealInTheFewestMoves) {
  // The Ace waits on the stock under a Club; the Two and the Three lie on the table, the Three
  // face down under a Club that must make room first.
  Position start;
  SetColumn(start, 0, {kH2}, 0);
  SetColumn(start, 1, {kH3, MakeCard(CardType::Club, 13)}, 1);
  SetStock(start, {MakeCard(CardType::Club, 5), kHA});
  const LevelTargetRow row = PlainRow({{CardType::Heart, 1}, {CardType::Heart, 3}});
  const solver::Rules rules{1, Enums::ModeGame::Medium, false};

  const solver::Solution solution = Shortest(start, rules, solver::Goal{&row});

  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  // Two taps, the Ace home, the Two home, the King to the empty column, the Three home.
  EXPECT_EQ(solution.line.size(), 6u);
  // The line is replayed on a copy, so the test checks that the moves really collect the targets
  // and not just how many there are.
  Position end = start;
  for (const Move& move : solution.line) solver::Apply(end, move, rules, solver::Goal{&row});
  // The row has two entries, and both of their bits must be set.
  EXPECT_EQ(end.slots, 0b11);
}

TEST(KlondikeSolverTest, ScoresAWinAsThePlayScreenDoes) {
  Position start;
  SetColumn(start, 0, {kH2}, 0);
  SetStock(start, {kHA});
  const LevelTargetRow row = PlainRow({{CardType::Heart, 2}});
  const solver::Goal goal{&row};
  const solver::Rules rules{1, Enums::ModeGame::Medium, false};
  // Points by rank, with the Ace at index 0, so a card of value v earns 10 * v.
  const std::vector<int> rankPoints = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130};

  const solver::Solution solution = Shortest(start, rules, goal);

  // One tap on the stock, the Ace home and the Two home. Of the budget of 10 passed to ScoreOf,
  // that leaves 7 moves.
  ASSERT_EQ(solution.line.size(), 3u);
  // Ace 10 and Two 20 on the foundations, then 10 points for each of the 7 moves left.
  EXPECT_EQ(solver::ScoreOf(start, solution.line, rules, goal, rankPoints, 10), 10 + 20 + 70);
}

TEST(KlondikeSolverTest, ProvesALostDeal) {
  // The Ace lies under the Two, and no black Three anywhere can take the Two.
  Position start;
  SetColumn(start, 0, {kHA, kH2}, 1);
  SetColumn(start, 1, {MakeCard(CardType::Diamond, 9)}, 0);
  SetStock(start, {MakeCard(CardType::Diamond, 5), MakeCard(CardType::Club, 9)});
  const LevelTargetRow row = PlainRow({{CardType::Heart, 2}});
  const solver::Goal goal{&row};

  // Letting the player pick the place opens more moves than a tap does, so the deal must be lost
  // under both settings, and for both searches.
  for (bool playerPicks : {false, true}) {
    const solver::Rules rules{3, Enums::ModeGame::Hard, playerPicks};
    EXPECT_EQ(Shortest(start, rules, goal).outcome, solver::Outcome::Lost);
    EXPECT_EQ(solver::SolveAny(start, rules, goal, {}).outcome, solver::Outcome::Lost);
  }
}

TEST(KlondikeSolverTest, AOnceRowNeedsBothCopies) {
  // One Two of Hearts on the table, one on the stock: the once row names it twice.
  Position start;
  SetColumn(start, 0, {kHA}, 0);
  SetColumn(start, 1, {kH2}, 0);
  SetColumn(start, 2, {kHA}, 0);
  SetStock(start, {kH2});
  // Both entries name the same card, so one Two on a foundation cannot stand for the two of them.
  const LevelTargetRow row{true, {{CardType::Heart, 2}, {CardType::Heart, 2}}};
  const solver::Rules rules{1, Enums::ModeGame::Medium, false};

  const solver::Solution solution = Shortest(start, rules, solver::Goal{&row});

  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  // One tap on the stock, then two Aces and two Twos home: each Two needs an Ace of its own
  // beneath it.
  EXPECT_EQ(solution.line.size(), 5u);
}

// [SECTION] The move generator against the game's laws

std::map<Card, int> CardsOf(const Position& position) {
  // Counts copies rather than listing cards, because a deal may hold the same card twice. Order
  // and place are ignored, so the result must stay equal through any legal move.
  std::map<Card, int> cards;
  for (const solver::Column& column : position.columns) {
    for (int i = 0; i < column.size; ++i) ++cards[column.cards[i]];
  }
  for (int i = 0; i < position.talonSize; ++i) ++cards[position.talon[i]];
  for (const solver::Foundation& foundation : position.foundations) {
    // A foundation stores just its top and height, so the cards below are rebuilt from the suit: a
    // Heart top at height 3 counts Hearts 1, 2 and 3. Height 0 adds nothing.
    for (int v = 1; v <= foundation.height; ++v) ++cards[MakeCard(solver::SuitOf(foundation.top), v)];
  }
  return cards;
}

bool Fits(Card card, Card top, const solver::Rules& rules) {
  return KLONDIKE::FitsOnColumn(solver::SuitOf(card), solver::ValueOf(card), solver::SuitOf(top), solver::ValueOf(top),
                                rules.mode);
}

// 0 stands for no card, and Fits hands it on to the law as the top of an empty column.
Card TopOf(const solver::Column& column) { return column.size == 0 ? 0 : column.cards[column.size - 1]; }

// The first column in table order, other than `own`, that takes the card: where a tap sends it.
int FirstColumnFor(const Position& position, Card card, int own, const solver::Rules& rules) {
  for (int c = 0; c < solver::kColumns; ++c) {
    if (c != own && Fits(card, TopOf(position.columns[c]), rules)) return c;
  }
  return -1;
}

// The lowest-numbered foundation that takes the card, or -1 when none does. The height serves as
// the top card's value, since a foundation is built up from the Ace one value at a time.
int FirstFoundationFor(const Position& position, Card card) {
  for (int f = 0; f < solver::kFoundations; ++f) {
    const solver::Foundation& foundation = position.foundations[f];
    if (KLONDIKE::FitsOnFoundation(solver::SuitOf(card), solver::ValueOf(card), solver::SuitOf(foundation.top),
                                   foundation.height)) {
      return f;
    }
  }
  return -1;
}

// Must be called before the move is applied, as it looks the card up in its old place. The result
// is 0 for a stock tap or an empty waste.
Card MovedCard(const Position& position, const Move& move) {
  switch (move.kind) {
    case MoveKind::TableauToFoundation:
    case MoveKind::TableauToColumn:
      return position.columns[move.from].cards[move.index];
    case MoveKind::WasteToFoundation:
    case MoveKind::WasteToColumn:
      return position.wastePos == 0 ? 0 : position.talon[position.wastePos - 1];
    case MoveKind::FoundationToColumn:
      return position.foundations[move.from].top;
    case MoveKind::Stock:
      return 0;
  }
  return 0;
}

// Judges a move on the position it starts from. The laws say whether the card may go there at all;
// when the player does not pick the place, it must also be the place a tap would choose.
void ExpectLegal(const Position& position, const Move& move, const solver::Rules& rules) {
  if (move.kind == MoveKind::Stock) {
    EXPECT_GT(position.talonSize, 0) << "a tap on an empty stock and waste costs no move";
    return;
  }
  const Card card = MovedCard(position, move);
  ASSERT_NE(card, 0);
  const bool toFoundation = move.kind == MoveKind::TableauToFoundation || move.kind == MoveKind::WasteToFoundation;
  if (move.kind == MoveKind::TableauToFoundation || move.kind == MoveKind::TableauToColumn) {
    const solver::Column& column = position.columns[move.from];
    ASSERT_LT(move.index, column.size);
    EXPECT_GE(move.index, column.down) << "a face-down card was touched";
    // With 5 cards in the column, only index 4 may go to a foundation.
    if (toFoundation) {
      EXPECT_EQ(move.index, column.size - 1) << "a card carrying others went home";
    }
  }
  if (move.kind == MoveKind::FoundationToColumn) {
    const solver::Foundation& foundation = position.foundations[move.from];
    // Cards up to `locked` must stay: at locked 2 a foundation of height 2 gives nothing back,
    // while one of height 3 can give its top.
    EXPECT_GT(foundation.height, foundation.locked) << "a collected target card left its foundation";
  }
  // A card from the waste or a foundation has no column of its own; -1 matches none, so
  // FirstColumnFor skips nothing.
  const int own = move.kind == MoveKind::TableauToColumn ? move.from : -1;
  if (toFoundation) {
    const solver::Foundation& foundation = position.foundations[move.to];
    EXPECT_TRUE(KLONDIKE::FitsOnFoundation(solver::SuitOf(card), solver::ValueOf(card), solver::SuitOf(foundation.top),
                                           foundation.height));
    if (!rules.playerPicksPlace) {
      EXPECT_EQ(move.to, FirstFoundationFor(position, card));
    }
    return;
  }
  EXPECT_NE(move.to, own);
  EXPECT_TRUE(Fits(card, TopOf(position.columns[move.to]), rules));
  // A player who picks the place may use any column that fits, so the tap order below does not
  // apply.
  if (rules.playerPicksPlace) return;
  // A card carrying others cannot go to a foundation, so the foundation-first check is meant for
  // single cards. A waste card counts as one, while a card leaving a foundation is exempt.
  const bool isTop = move.kind != MoveKind::TableauToColumn || move.index == position.columns[move.from].size - 1;
  if (move.kind != MoveKind::FoundationToColumn && isTop) {
    EXPECT_EQ(FirstFoundationFor(position, card), -1) << "a tap sends a card that fits a foundation there";
  }
  EXPECT_EQ(move.to, FirstColumnFor(position, card, own, rules))
      << "a tap sends a card to the first column that takes it";
}

void ExpectSound(const Position& position) {
  for (const solver::Column& column : position.columns) {
    if (column.size > 0) {
      EXPECT_LT(column.down, column.size) << "a column top lies face down";
    }
    // Walks the face-up run in pairs: with 2 cards down and 5 in all, card 3 must fit on card 2
    // and card 4 on card 3. The Hard law is applied whatever mode the playout uses.
    for (int i = column.down; i + 1 < column.size; ++i) {
      EXPECT_TRUE(KLONDIKE::FitsOnColumn(solver::SuitOf(column.cards[i + 1]), solver::ValueOf(column.cards[i + 1]),
                                         solver::SuitOf(column.cards[i]), solver::ValueOf(column.cards[i]),
                                         Enums::ModeGame::Hard));
    }
  }
  // Equality is allowed: it means the stock is used up and the whole talon lies on the waste.
  EXPECT_LE(position.wastePos, position.talonSize);
}

// Plays up to 20 games of at most 300 moves from the same start. One generator serves them all, so
// each game continues the random sequence instead of repeating the one before.
void RandomPlayouts(const Position& start, const solver::Rules& rules, const solver::Goal& goal, uint64_t seed) {
  engine::Random random(seed);
  const std::map<Card, int> cards = CardsOf(start);
  std::vector<Move> moves;
  for (int game = 0; game < 20; ++game) {
    Position position = start;
    for (int step = 0; step < 300 && !solver::IsWon(position, goal); ++step) {
      solver::LegalMoves(position, rules, moves);
      // A stuck game is a normal end, not a failure.
      if (moves.empty()) break;
      const Move move = moves[random.Range(0, static_cast<int>(moves.size()))];
      // Has to come before Apply, which changes the position the move is judged on.
      ExpectLegal(position, move, rules);
      solver::Apply(position, move, rules, goal);
      // These extra moves skip ExpectLegal, but the order and card checks below still cover their
      // result.
      if (rules.playerPicksPlace) solver::PlaySafeCardsHome(position, rules, goal);
      ExpectSound(position);
      ASSERT_EQ(CardsOf(position), cards) << "a move lost or made a card";
      // Stops at the first failure, since later steps would only report its consequences.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(KlondikeSolverTest, MovesOnlyAsTheGameAllowsOnItsOwnDeals) {
  solver::GameDealer dealer;
  for (int level : {1, 16, 25, 44, 50, 60, 80, 100, 114}) {
    const LevelTargetRow* row = LevelTargets::RowOf(level);
    for (int randomLevel : {1, 3}) {
      const solver::Rules rules{KLONDIKE::BandOf(level, randomLevel).drawCount, solver::ModeOfLevel(level), false};
      // The deal's seed depends on the level alone, so both draw settings play the same cards:
      // level 16 deals from seed 93 and plays with seeds 161 and 163.
      const Position start = solver::DealPosition(dealer.DealOfLevel(level, 77 + level));
      RandomPlayouts(start, rules, solver::Goal{row}, level * 10 + randomLevel);
    }
  }
}

TEST(KlondikeSolverTest, MovesOnlyAsTheLawsAllowInTheStandardGame) {
  for (int draw : {1, 3}) {
    const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      // The empty goal names no target row, unlike the level tests.
      RandomPlayouts(solver::DealPosition(solver::StandardDeal(seed)), rules, solver::Goal{}, seed);
    }
  }
}

TEST(KlondikeSolverTest, ASolvedLineReplaysToAWin) {
  solver::GameDealer dealer;
  const int level = 1;
  const LevelTargetRow* row = LevelTargets::RowOf(level);
  const solver::Rules rules{1, Enums::ModeGame::Medium, false};
  const Position start = solver::DealPosition(dealer.DealOfLevel(level, 1000004));
  const solver::Solution solution = solver::SolveLevel(start, rules, solver::Goal{row}, 200000);
  // Fatal, because without a win there is no winning line to replay.
  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  Position position = start;
  std::vector<Move> moves;
  for (const Move& move : solution.line) {
    // The list holds for one position only, so it is made anew before each move.
    solver::LegalMoves(position, rules, moves);
    EXPECT_NE(std::find_if(moves.begin(), moves.end(),
                           [&](const Move& m) {
                             return m.kind == move.kind && m.from == move.from && m.index == move.index &&
                                    m.to == move.to;
                           }),
              moves.end());
    solver::Apply(position, move, rules, solver::Goal{row});
  }
  EXPECT_TRUE(solver::IsWon(position, solver::Goal{row}));
}

TEST(KlondikeSolverTest, DealsTheGamesCardsInTheGamesOrder) {
  solver::GameDealer dealer;
  const std::vector<Card> deal = dealer.DealOfLevel(1, 42);
  ASSERT_EQ(deal.size(), 52u);
  std::map<Card, int> copies;
  for (Card card : deal) ++copies[card];
  // Level 1 is Medium: Clubs and Hearts, two copies of each card.
  EXPECT_EQ(copies.size(), 26u);
  for (const auto& [card, count] : copies) {
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(solver::SuitOf(card) == CardType::Club || solver::SuitOf(card) == CardType::Heart);
  }
  // Up to level 15 the Nines to Kings of the four blocks come first, so they fill the table.
  for (int i = 0; i < 20; ++i) {
    // Nine to King is 5 values, and 4 blocks of them make the 20 cards checked.
    EXPECT_GE(solver::ValueOf(deal[i]), 9) << "card " << i;
  }
  // Asking the same dealer again also shows that an earlier deal leaves nothing behind that
  // changes the next one.
  EXPECT_EQ(dealer.DealOfLevel(1, 42), deal) << "the same seed deals the same cards";
  EXPECT_EQ(dealer.DealOfLevel(90, 42).size(), 52u);
}

}  // namespace
