/*
 * Checks that the fair player chooses its moves from what a player could see, and that the wins it
 * reports are real. A deal is paired with a twin that differs in hidden cards alone; both are
 * played side by side, and the moves must match for as long as the two views do. Wins are then
 * replayed from the dealt position through the solver's own legal moves, so a line is not taken on
 * its word.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "playscreen/LevelTargets.h"
#include "rules/klondike/KlondikeLaws.h"
#include "tools/solver/FairPlayer.h"
#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/VisibleView.h"

namespace {

using solver::Card;
using solver::Move;
using solver::Position;

// Equality of all that either table holds, hidden cards included. Given two deals it tells whether
// they truly differ; given two views it tells whether a player could tell them apart.
bool SameTable(const Position& a, const Position& b) {
  if (a.talonSize != b.talonSize || a.wastePos != b.wastePos || a.slots != b.slots) return false;
  for (int c = 0; c < solver::kColumns; ++c) {
    const solver::Column& x = a.columns[c];
    const solver::Column& y = b.columns[c];
    // The card containers are compared whole, not just their first `size` entries, so leftovers
    // past the end would count as a difference.
    if (x.size != y.size || x.down != y.down || x.cards != y.cards) return false;
  }
  for (int f = 0; f < solver::kFoundations; ++f) {
    if (a.foundations[f].top != b.foundations[f].top || a.foundations[f].height != b.foundations[f].height)
      return false;
  }
  return a.talon == b.talon;
}

bool SameMove(const Move& a, const Move& b) {
  return a.kind == b.kind && a.from == b.from && a.index == b.index && a.to == b.to;
}

struct LevelCase {
  int level;
  int randomLevel;
};

// `randomLevel` matters only to the draw count; the mode here, and the deal and the goal in the
// tests, follow from `level` alone.
solver::Rules RulesOf(const LevelCase& c) {
  solver::Rules rules;
  rules.drawCount = KLONDIKE::BandOf(c.level, c.randomLevel).drawCount;
  rules.mode = solver::ModeOfLevel(c.level);
  return rules;
}

// The twin of a deal: the two deepest face-down cards trade places, and so do the last two
// stock cards a first pass turns. Nothing the screen shows at the start differs.
Position TwinOf(const Position& deal) {
  // Swapping keeps the deck complete, with no card lost or doubled. It needs a face-down card at
  // the bottom of columns 5 and 6 and at least two stock cards; with 24 in the stock, entries 23
  // and 22 trade places.
  Position twin = deal;
  std::swap(twin.columns[5].cards[0], twin.columns[6].cards[0]);
  std::swap(twin.talon[twin.talonSize - 1], twin.talon[twin.talonSize - 2]);
  return twin;
}

TEST(FairPlayerTest, TheViewBlanksEveryFaceDownAndUnturnedCardAndNothingElse) {
  const Position deal = solver::DealPosition(solver::StandardDeal(5));
  const solver::VisibleView view = solver::VisibleView::Of(deal, 0);
  for (int c = 0; c < solver::kColumns; ++c) {
    const solver::Column& column = view.Table().columns[c];
    for (int i = 0; i < column.size; ++i) {
      // Checked in both directions: a face-down card must be blank, and a face-up one must not be.
      EXPECT_EQ(column.cards[i] == solver::kUnseenCard, i < column.down) << "column " << c << " card " << i;
    }
    EXPECT_EQ(column.cards[column.size - 1], deal.columns[c].cards[column.size - 1]);
  }
  for (int p = 0; p < deal.talonSize; ++p) EXPECT_EQ(view.Table().talon[p], solver::kUnseenCard);
  // Three cards turned and shown: those three are known, on this pass and the next.
  const solver::VisibleView later = solver::VisibleView::Of(deal, 3);
  // Entries 0 to 2 must match the deal and every later one must not, so a view that shows too much
  // fails as well as one that shows too little.
  for (int p = 0; p < deal.talonSize; ++p) EXPECT_EQ(later.Table().talon[p] == deal.talon[p], p < 3);
  EXPECT_TRUE(SameTable(solver::VisibleView::Of(TwinOf(deal), 0).Table(), view.Table()));
}

// Deals that differ only in cards the player has not seen get the same moves from it, up to the
// move that shows one of those cards; after that they may part.
TEST(FairPlayerTest, DealsThatDifferOnlyInUnseenCardsGetTheSameMovesUntilOneIsShown) {
  solver::GameDealer dealer;
  for (const LevelCase& c : {LevelCase{5, 0}, LevelCase{45, 3}, LevelCase{90, 0}}) {
    for (uint64_t seed : {11u, 12u}) {
      const Position deal = solver::DealPosition(dealer.DealOfLevel(c.level, seed));
      const Position twin = TwinOf(deal);
      // Two equal deals would get equal moves from any player, even one that peeks, and the test
      // would prove nothing.
      ASSERT_FALSE(SameTable(deal, twin)) << "the twin must differ in its hidden cards";
      const solver::Rules rules = RulesOf(c);
      const solver::Goal goal{LevelTargets::RowOf(c.level)};
      // Each table holds its own true deal and has its own player, so the two games share nothing
      // but the rules and the goal.
      solver::FairTable one(deal);
      solver::FairTable other(twin);
      solver::FairPlayer first(rules, goal);
      solver::FairPlayer second(rules, goal);
      int same = 0;
      // The views are compared, not the deals, which differ from the start. The loop ends once a
      // swapped card shows in one of them, and the cap of 1000 stops a game that never ends.
      while (same < 1000 && SameTable(one.View().Table(), other.View().Table())) {
        const std::optional<Move> a = first.Choose(one.View());
        const std::optional<Move> b = second.Choose(other.View());
        // Giving up must also happen on the same turn; only then is it fine to dereference both
        // moves below.
        ASSERT_EQ(a.has_value(), b.has_value()) << "level " << c.level << " seed " << seed << " move " << same;
        if (!a) break;
        ASSERT_TRUE(SameMove(*a, *b)) << "level " << c.level << " seed " << seed << " move " << same;
        one.Play(*a, rules, goal);
        other.Play(*b, rules, goal);
        ++same;
      }
      EXPECT_GE(same, 10) << "level " << c.level << " seed " << seed << ": a hidden card was shown too soon to tell";
    }
  }
}

TEST(FairPlayerTest, WinsMostFirstLevelDealsAndItsWinsReplayUnderTheGamesLaws) {
  solver::GameDealer dealer;
  const LevelCase c{1, 0};
  const solver::Rules rules = RulesOf(c);
  const solver::Goal goal{LevelTargets::RowOf(c.level)};
  int won = 0;
  constexpr int kDeals = 20;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const Position deal = solver::DealPosition(dealer.DealOfLevel(c.level, static_cast<uint64_t>(seed)));
    const solver::FairGame game = solver::PlayFair(deal, rules, goal);
    // Deals not won are skipped here and judged only by the count at the end.
    if (game.outcome != solver::Outcome::Won) continue;
    ++won;
    Position replay = deal;
    std::vector<Move> legal;
    for (const Move& move : game.line) {
      ASSERT_FALSE(solver::IsWon(replay, goal)) << "the line goes on after the win";
      // The legal moves are taken before the move is applied, as they depend on the table it is
      // played from.
      solver::LegalMoves(replay, rules, legal);
      bool offered = false;
      for (const Move& m : legal) offered = offered || SameMove(m, move);
      ASSERT_TRUE(offered) << "the fair player played a move the game does not offer";
      solver::Apply(replay, move, rules, goal);
    }
    EXPECT_TRUE(solver::IsWon(replay, goal));
  }
  // Evaluated left to right in whole numbers: 20 * 3 / 4 is 15 wins.
  EXPECT_GE(won, kDeals * 3 / 4);
}

}  // namespace
