#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/StandardSolver.h"

namespace {

using CardType = Enums::CardType;
using solver::MakeCard;
using solver::Move;
using solver::Position;

bool SameMove(const Move& a, const Move& b) {
  return a.kind == b.kind && a.from == b.from && a.index == b.index && a.to == b.to;
}

// Every won line is played move by move under the game's laws, each move one the game offers,
// and ends with every card home: the solver's, and a single search's in a random order (whose
// lines come out of other corners of the game). With draw 1 the line taps the stock only to
// bring up the card it plays next: every run of taps ends in a move from the waste.
TEST(StandardSolverTest, WonLinesReplayToEveryCardHomeWithDrawOneAndThree) {
  struct Way {
    const char* name;
    solver::StandardSolution (*solve)(const Position&, int);
  };
  const Way ways[] = {
      {"solver",
       [](const Position& deal, int draw) {
         return solver::SolveStandard(deal, draw, {60.0, 400000});
       }},
      {"random order",
       [](const Position& deal, int draw) {
         return solver::SolveStandardInOrder(deal, draw, 7, {60.0, 400000});
       }},
  };
  for (const Way& way : ways) {
    for (int draw : {1, 3}) {
      int won = 0;
      for (uint64_t seed = 1; seed <= 10; ++seed) {
        const Position deal = solver::DealPosition(solver::StandardDeal(seed));
        const solver::StandardSolution solution = way.solve(deal, draw);
        if (solution.outcome != solver::Outcome::Won) continue;
        ++won;
        const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
        Position replay = deal;
        std::vector<Move> legal;
        bool tapping = false;
        for (const Move& move : solution.line) {
          const bool fromWaste =
              move.kind == solver::MoveKind::WasteToFoundation || move.kind == solver::MoveKind::WasteToColumn;
          if (draw == 1 && tapping && move.kind != solver::MoveKind::Stock) {
            EXPECT_TRUE(fromWaste) << way.name << ", seed " << seed << ": taps end in "
                                   << solver::MoveName(replay, move);
          }
          tapping = move.kind == solver::MoveKind::Stock;
          solver::LegalMoves(replay, rules, legal);
          bool offered = false;
          for (const Move& m : legal) offered = offered || SameMove(m, move);
          ASSERT_TRUE(offered) << way.name << ", draw " << draw << " seed " << seed << ": "
                               << solver::MoveName(replay, move);
          solver::Apply(replay, move, rules, solver::Goal{});
        }
        EXPECT_TRUE(solver::IsWon(replay, solver::Goal{})) << way.name << ", draw " << draw << " seed " << seed;
      }
      EXPECT_GE(won, 6) << way.name << ", draw " << draw;
    }
  }
}

// A small game: every card up to `value` already home, the others dealt in the seeded deal's
// order to the usual layout (seven columns, face down but each top, the rest to the stock).
// Small enough for the game's own moves, unpruned, to be searched through.
Position EndGame(uint64_t seed, int value) {
  std::vector<solver::Card> order;
  for (solver::Card card : solver::StandardDeal(seed)) {
    if (solver::ValueOf(card) > value) order.push_back(card);
  }
  Position end = solver::DealPosition(order);
  for (int s = 0; s < solver::kFoundations; ++s) {
    end.foundations[s].top = MakeCard(static_cast<CardType>(s + 1), value);
    end.foundations[s].height = static_cast<uint8_t>(value);
  }
  return end;
}

// The search leaves out moves it can show are never needed (a run split off, a column emptied or
// a stock card laid down that the next move does not use, and the like). On end games the
// game's own moves can be searched through with nothing left out, and the two must agree: a
// deal that can be won is never "proven lost".
TEST(StandardSolverTest, ItsVerdictsOnEndGamesAgreeWithASearchOfEveryLegalMove) {
  // Seed 223 (every card up to 5 home) is one where the King that fills an emptied column
  // uncovers safe cards that empty its own column behind it. Seed 809 (every card up to 3 home)
  // is won with draw 3 through a waste left off the round by a card taken from it, and would be
  // lost if such a waste counted as met once the same table was met with another.
  std::vector<std::pair<uint64_t, int>> games{{809, 3}};
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    for (int value : {4, 5, 6}) games.emplace_back(seed, value);
  }
  for (int value : {4, 5, 6}) games.emplace_back(223, value);
  for (int draw : {1, 3}) {
    int won = 0;
    int lost = 0;
    for (const auto& [seed, value] : games) {
      const Position end = EndGame(seed, value);
      const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
      const solver::Solution every = solver::SolveAny(end, rules, solver::Goal{}, {200000, 5000});
      if (every.outcome == solver::Outcome::Unresolved) continue;
      // The plain order and a random one: each must be exact on its own.
      for (uint64_t order : {0, 3}) {
        const solver::StandardSolution pruned = solver::SolveStandardInOrder(end, draw, order, {60.0, 200000});
        if (pruned.outcome == solver::Outcome::Unresolved) continue;
        EXPECT_EQ(static_cast<int>(pruned.outcome), static_cast<int>(every.outcome))
            << "0 won, 1 lost; draw " << draw << " seed " << seed << " value " << value << " order " << order;
      }
      won += every.outcome == solver::Outcome::Won;
      lost += every.outcome == solver::Outcome::Lost;
    }
    std::printf("draw %d: %d won, %d lost end games compared\n", draw, won, lost);
    EXPECT_GE(won, 10) << "draw " << draw;
    EXPECT_GE(lost, 3) << "draw " << draw;
  }
}

// In the looser game the stock cards are free stepping stones, so it can win what the real game
// cannot, but it must never lose what the real game wins: on the end games its "lost" is checked
// against the search of every legal move, and on deals that are won only by laying stock cards
// as stepping stones it must not say lost. Both of its forms, with the stock cards a line held
// vanishing once the card on them leaves or left lying, are held to that.
TEST(StandardSolverTest, TheGameWithFreeStockCardsNeverLosesADealThatCanBeWon) {
  using solver::LaidStock;
  using solver::Outcome;
  int lost = 0;
  int compared = 0;
  int lostOnlyWhenStonesStay = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    for (int value : {4, 5, 6}) {
      const Position end = EndGame(seed, value);
      std::optional<solver::Solution> every;
      Outcome vanish = Outcome::Unresolved;
      for (LaidStock laid : {LaidStock::Vanish, LaidStock::Stay}) {
        const Outcome loose = solver::SolveWithFreeStock(end, {60.0, 2000000}, laid);
        ASSERT_NE(static_cast<int>(loose), static_cast<int>(Outcome::Unresolved)) << "seed " << seed;
        if (laid == LaidStock::Vanish) vanish = loose;
        // Stock cards left lying only take moves away: what is lost with them vanishing is lost.
        if (laid == LaidStock::Stay && vanish == Outcome::Lost) {
          EXPECT_EQ(static_cast<int>(loose), static_cast<int>(Outcome::Lost)) << "seed " << seed << " value " << value;
        }
        if (loose != Outcome::Lost) continue;
        ++lost;
        if (laid == LaidStock::Stay && vanish != Outcome::Lost) ++lostOnlyWhenStonesStay;
        const solver::Rules rules{1, Enums::ModeGame::Hard, true};
        if (!every) every = solver::SolveAny(end, rules, solver::Goal{}, {200000, 5000});
        if (every->outcome == Outcome::Unresolved) continue;
        ++compared;
        EXPECT_EQ(static_cast<int>(every->outcome), static_cast<int>(Outcome::Lost))
            << "seed " << seed << " value " << value << " stock cards laid stay " << (laid == LaidStock::Stay);
      }
    }
  }
  std::printf("%d end games lost with free stock cards (%d only with the laid ones staying), %d compared\n", lost,
              lostOnlyWhenStonesStay, compared);
  EXPECT_GE(compared, 3);
  // Deals the real search wins; 3112 and 1969 are lost if a run moved off a line left all its
  // stock cards lying, even those its new place takes along.
  for (uint64_t seed : {5256, 7291, 8950, 9207, 1, 2, 3, 3112, 1969}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    for (LaidStock laid : {LaidStock::Vanish, LaidStock::Stay}) {
      EXPECT_NE(static_cast<int>(solver::SolveWithFreeStock(deal, {60.0, 2000000}, laid)),
                static_cast<int>(Outcome::Lost))
          << "seed " << seed;
    }
  }
}

// A deal the plain search leaves open at a million positions, which the solver proves lost at both
// draws through a looser game within `budget` positions.
void ExpectLostOnlyThroughALooserGame(uint64_t seed, long budget) {
  const Position deal = solver::DealPosition(solver::StandardDeal(seed));
  EXPECT_EQ(static_cast<int>(solver::SolveStandardInOrder(deal, 1, 0, {60.0, 1000000}).outcome),
            static_cast<int>(solver::Outcome::Unresolved))
      << "seed " << seed;
  for (int draw : {1, 3}) {
    EXPECT_EQ(static_cast<int>(solver::SolveStandard(deal, draw, {60.0, budget}).outcome),
              static_cast<int>(solver::Outcome::Lost))
        << "seed " << seed << " draw " << draw;
  }
}

// And where the stock cannot save a deal, the game with free stock cards proves it lost far
// sooner than the real one, whose tables differ in where each stock card lies: these two keep
// the plain search busy past a million positions, and are proven lost through the looser game
// with either draw.
TEST(StandardSolverTest, DealsTheStockCannotSaveAreProvenLostThroughTheGameWithFreeStockCards) {
  for (uint64_t seed : {2563, 3706}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    EXPECT_EQ(static_cast<int>(solver::SolveWithFreeStock(deal, {60.0, 200000})),
              static_cast<int>(solver::Outcome::Lost))
        << "seed " << seed;
    ExpectLostOnlyThroughALooserGame(seed, 1000000);
  }
}

// Where a deal needs a line's stock cards to vanish once the card on them leaves, the looser game
// wins it at once and says nothing; left lying, they prove it lost in a moment. These two keep
// the plain search busy past a million positions.
TEST(StandardSolverTest, StockCardsLeftLyingProveDealsLostThatFreeOnesWin) {
  for (uint64_t seed : {2307, 729}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    EXPECT_EQ(static_cast<int>(solver::SolveWithFreeStock(deal, {60.0, 200000}, solver::LaidStock::Vanish)),
              static_cast<int>(solver::Outcome::Won))
        << "seed " << seed;
    EXPECT_EQ(static_cast<int>(solver::SolveWithFreeStock(deal, {60.0, 300000}, solver::LaidStock::Stay)),
              static_cast<int>(solver::Outcome::Lost))
        << "seed " << seed;
    ExpectLostOnlyThroughALooserGame(seed, 1500000);
  }
}

// Draw 1 can play every card draw 3 can, in the same order, so a deal draw 3 wins is never lost
// with draw 1. These deals were once "proven lost" with draw 1: each needs a stock card laid on
// a column as a stepping stone for a card that goes home at once with the card it uncovered.
TEST(StandardSolverTest, DealsThatDrawThreeWinsAreWonWithDrawOne) {
  for (uint64_t seed : {5256, 7291, 8950, 9207}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    const solver::StandardSolution three = solver::SolveStandard(deal, 3, {60.0, 2000000});
    ASSERT_EQ(static_cast<int>(three.outcome), static_cast<int>(solver::Outcome::Won)) << "seed " << seed;
    for (uint64_t order : {0, 5}) {
      const solver::StandardSolution one = solver::SolveStandardInOrder(deal, 1, order, {60.0, 2000000});
      EXPECT_EQ(static_cast<int>(one.outcome), static_cast<int>(solver::Outcome::Won))
          << "0 won, 1 lost; seed " << seed << " order " << order;
    }
  }
}

// So a deal lost with draw 1 is lost with draw 3, and with draw 1 the proof is often far
// shorter: these two are proven lost within a budget that the draw-3 search alone spends without
// an answer.
TEST(StandardSolverTest, DrawThreeDealsLostWithDrawOneAreProvenLostThroughIt) {
  for (uint64_t seed : {3553, 8787}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    const solver::StandardLimits limits{60.0, 300000};
    EXPECT_EQ(static_cast<int>(solver::SolveStandardInOrder(deal, 3, 0, limits).outcome),
              static_cast<int>(solver::Outcome::Unresolved))
        << "seed " << seed;
    EXPECT_EQ(static_cast<int>(solver::SolveStandard(deal, 3, limits).outcome), static_cast<int>(solver::Outcome::Lost))
        << "seed " << seed;
  }
}

// A table laid out by hand: columns bottom card first with how many lie face down, the stock
// in the order taps turn it, and how many cards of each suit are home (Clubs, Hearts, Diamonds,
// Spades).
struct Table {
  std::vector<std::pair<std::vector<solver::Card>, int>> columns;
  std::vector<solver::Card> stock;
  std::array<int, 4> home;
};

Position Lay(const Table& table) {
  Position start;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    for (solver::Card card : table.columns[c].first) start.columns[c].cards[start.columns[c].size++] = card;
    start.columns[c].down = static_cast<uint8_t>(table.columns[c].second);
  }
  for (solver::Card card : table.stock) start.talon[start.talonSize++] = card;
  for (int s = 0; s < solver::kFoundations; ++s) {
    if (table.home[s] == 0) continue;
    start.foundations[s].top = MakeCard(static_cast<CardType>(s + 1), table.home[s]);
    start.foundations[s].height = static_cast<uint8_t>(table.home[s]);
  }
  return start;
}

std::vector<solver::Card> Suit(CardType suit, int from, int to) {
  std::vector<solver::Card> cards;
  for (int value = from; value <= to; ++value) cards.push_back(MakeCard(suit, value));
  return cards;
}

std::vector<solver::Card> Join(std::vector<std::vector<solver::Card>> parts) {
  std::vector<solver::Card> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Plays a won line from `start` under the game's laws, each move one the game offers, and
// expects every card home at its end.
void ExpectLinePlaysToAWin(const Position& start, int draw, const std::vector<Move>& line, const std::string& what) {
  const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
  Position replay = start;
  std::vector<Move> legal;
  for (const Move& move : line) {
    solver::LegalMoves(replay, rules, legal);
    bool offered = false;
    for (const Move& m : legal) offered = offered || SameMove(m, move);
    ASSERT_TRUE(offered) << what << ", draw " << draw << ": " << solver::MoveName(replay, move);
    solver::Apply(replay, move, rules, solver::Goal{});
  }
  EXPECT_TRUE(solver::IsWon(replay, solver::Goal{})) << what << ", draw " << draw;
}

// A column's top that is the next card of its suit and lies on a face-up card goes home by
// itself, and so, with draw 1, does a stock card whose card below is safe; such a card must still
// come back from its foundation when the one way on is a card laid on it. Each of these tables is
// won only so, and its line must play through under the game's laws.
TEST(StandardSolverTest, CardsThatWentHomeByThemselvesComeBackWhenACardMustGoOnThem) {
  const auto c = [](int value) { return MakeCard(CardType::Club, value); };
  const auto h = [](int value) { return MakeCard(CardType::Heart, value); };
  const auto d = [](int value) { return MakeCard(CardType::Diamond, value); };
  struct Case {
    const char* name;
    Table table;
    std::vector<int> draws;
  };
  const Case cases[] = {
      // The Four of Diamonds must leave the Three under it, and only the Five of Clubs, which lies on
      // the Six of Hearts and goes home, can take it.
      {"a column's top comes back for a card",
       {{{{h(6), c(5)}, 0}, {{d(3), d(4)}, 1}},
        Join({Suit(CardType::Club, 6, 13), Suit(CardType::Heart, 7, 13), Suit(CardType::Diamond, 5, 13)}),
        {4, 5, 2, 13}},
       {1, 3}},
      // The Three of Diamonds must leave the Two under it, and only the Four of Clubs can take it,
      // which lies home under the Five: the Five comes back onto the Six of Hearts, then the Four
      // onto the Five of Hearts (and no red Four can ever cover the Five of Clubs).
      {"a card comes back to let the one under it out",
       {{{{h(6)}, 0}, {{d(4), d(2), d(3)}, 2}, {{h(5)}, 0}, {Suit(CardType::Heart, 8, 13), 5}},
        Join({Suit(CardType::Club, 6, 13), {h(7)}, Suit(CardType::Diamond, 5, 13)}),
        {5, 4, 1, 13}},
       {1, 3}},
      // With draw 1 the Three of Clubs goes home from the stock (the Two is safe), and only it can
      // take the Two of Diamonds off the Ace. (With draw 3 it stays in the stock.)
      {"a stock card comes back for a card",
       {{{{h(4)}, 0}, {{d(1), d(2)}, 1}, {Join({Suit(CardType::Heart, 5, 13)}), 8}},
        Join({{c(3)}, Suit(CardType::Club, 4, 13), {h(2), h(3)}, Suit(CardType::Diamond, 3, 13)}),
        {2, 1, 0, 13}},
       {1}},
  };
  for (const Case& test : cases) {
    const Position start = Lay(test.table);
    int cards = start.talonSize;
    for (const solver::Column& column : start.columns) cards += column.size;
    for (const solver::Foundation& foundation : start.foundations) cards += foundation.height;
    ASSERT_EQ(cards, 52) << test.name;
    for (int draw : test.draws) {
      for (uint64_t order : {0, 4}) {
        const solver::StandardSolution solution = solver::SolveStandardInOrder(start, draw, order, {60.0, 2000000});
        EXPECT_EQ(static_cast<int>(solution.outcome), static_cast<int>(solver::Outcome::Won))
            << "0 won, 1 lost; " << test.name << ", draw " << draw << " order " << order;
        if (solution.outcome == solver::Outcome::Won) ExpectLinePlaysToAWin(start, draw, solution.line, test.name);
      }
    }
  }
}

// The Two of Spades must leave the Ace, and only a red Three can take it; both lie home under
// their Fours, and the only black Five that can take a Four is the Five of Clubs, home on top
// of its foundation with both red Fours home. So the Five must come back although no card still
// out could go on it: the Four of Hearts comes back onto it, then the Three onto the Four of
// Spades. A search that brought a card back only for a card still out called this lost.
TEST(StandardSolverTest, ACardComesBackFromItsFoundationForACardThatMustItselfComeBackOntoIt) {
  const auto s = [](int value) { return MakeCard(CardType::Spade, value); };
  // A suit from the King down to `low`, face down but `low` on top.
  const auto downTo = [](CardType suit, int low) {
    std::vector<solver::Card> cards = Suit(suit, low, 13);
    std::reverse(cards.begin(), cards.end());
    return cards;
  };
  const Position start = Lay({{{{s(5), s(1), s(2)}, 2},
                               {{MakeCard(CardType::Diamond, 5), s(4)}, 0},
                               {{MakeCard(CardType::Heart, 6)}, 0},
                               {downTo(CardType::Spade, 6), 7},
                               {Join({downTo(CardType::Club, 6), {s(3)}}), 8},
                               {downTo(CardType::Heart, 7), 6},
                               {downTo(CardType::Diamond, 6), 7}},
                              {MakeCard(CardType::Heart, 5)},
                              {5, 4, 4, 0}});
  for (int draw : {1, 3}) {
    const solver::Rules rules{draw, Enums::ModeGame::Hard, true};
    ASSERT_EQ(static_cast<int>(solver::SolveAny(start, rules, solver::Goal{}, {200000, 5000}).outcome),
              static_cast<int>(solver::Outcome::Won))
        << "draw " << draw;
    for (uint64_t order : {0, 6}) {
      const solver::StandardSolution solution = solver::SolveStandardInOrder(start, draw, order, {60.0, 200000});
      EXPECT_EQ(static_cast<int>(solution.outcome), static_cast<int>(solver::Outcome::Won))
          << "0 won, 1 lost; draw " << draw << " order " << order;
      if (solution.outcome == solver::Outcome::Won) ExpectLinePlaysToAWin(start, draw, solution.line, "the Five");
    }
  }
}

TEST(StandardSolverTest, ADealWithNoWayOnIsProvenLost) {
  // The Ace of Hearts lies face down under its Two, and no black Three anywhere can take the
  // Two; the stock's cards go nowhere useful either.
  Position start;
  const auto set = [&](int c, std::vector<solver::Card> cards, int down) {
    for (solver::Card card : cards) start.columns[c].cards[start.columns[c].size++] = card;
    start.columns[c].down = static_cast<uint8_t>(down);
  };
  set(0, {MakeCard(CardType::Heart, 1), MakeCard(CardType::Heart, 2)}, 1);
  set(1, {MakeCard(CardType::Diamond, 9)}, 0);
  for (solver::Card card : {MakeCard(CardType::Diamond, 5), MakeCard(CardType::Club, 9), MakeCard(CardType::Spade, 10)})
    start.talon[start.talonSize++] = card;
  for (int draw : {1, 3}) {
    EXPECT_EQ(solver::SolveStandard(start, draw).outcome, solver::Outcome::Lost) << "draw " << draw;
  }
}

// Two Fives that can never leave their columns: each lies on one red Six and the other red Six
// lies under the other Five, and the Four each must follow home lies under the other Five too.
// Nothing is ever searched: the table is lost as it lies.
TEST(StandardSolverTest, FivesThatBlockEachOthersWayOutAreProvenLostAtOnce) {
  Position start;
  const auto set = [&](int c, std::vector<solver::Card> cards, int down) {
    for (solver::Card card : cards) start.columns[c].cards[start.columns[c].size++] = card;
    start.columns[c].down = static_cast<uint8_t>(down);
  };
  set(0, {MakeCard(CardType::Spade, 4), MakeCard(CardType::Heart, 6), MakeCard(CardType::Club, 5)}, 2);
  set(1, {MakeCard(CardType::Club, 4), MakeCard(CardType::Diamond, 6), MakeCard(CardType::Spade, 5)}, 2);
  std::vector<solver::Card> diamonds;
  for (int value = 7; value <= 13; ++value) diamonds.push_back(MakeCard(CardType::Diamond, value));
  set(2, diamonds, 6);
  set(3, {MakeCard(CardType::Spade, 6)}, 0);
  set(4, {MakeCard(CardType::Club, 6)}, 0);
  for (CardType suit : {CardType::Spade, CardType::Club, CardType::Heart}) {
    for (int value = 7; value <= 13; ++value) start.talon[start.talonSize++] = MakeCard(suit, value);
  }
  const int home[] = {3, 5, 5, 3};  // by suit from 1: Clubs, Hearts, Diamonds, Spades
  for (int s = 0; s < solver::kFoundations; ++s) {
    start.foundations[s].top = MakeCard(static_cast<CardType>(s + 1), home[s]);
    start.foundations[s].height = static_cast<uint8_t>(home[s]);
  }
  for (int draw : {1, 3}) {
    const solver::StandardSolution solution = solver::SolveStandard(start, draw);
    EXPECT_EQ(solution.outcome, solver::Outcome::Lost) << "draw " << draw;
    EXPECT_EQ(solution.nodes, 0) << "draw " << draw;
  }
}

// A card off the table is a place for a stuck card only as a step up to a card on the table that
// the stuck cards do not cover, or down from a King into an empty column: these deals' first
// tables are stuck so, and are proven lost before a position is searched. When any card off the
// table counted as a place, seed 51 kept the search busy past 300,000 positions at both draws,
// and seeds 42 and 60 at draw 3.
TEST(StandardSolverTest, CardsOnlyStockCardsCouldReachAreProvenStuckAtOnce) {
  for (uint64_t seed : {42, 51, 60}) {
    const Position deal = solver::DealPosition(solver::StandardDeal(seed));
    for (int draw : {1, 3}) {
      const solver::StandardSolution plain = solver::SolveStandardInOrder(deal, draw, 0, {60.0, 1000});
      EXPECT_EQ(plain.outcome, solver::Outcome::Lost) << "seed " << seed << " draw " << draw;
      EXPECT_EQ(plain.nodes, 0) << "seed " << seed << " draw " << draw;
    }
  }
}

}  // namespace
