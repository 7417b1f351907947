/*
 * Checks the Spider deal and the taps on its stock. The deal tests open the real scene, choose a
 * difficulty, step time until the cards rest, and read the suits taken, the columns and the stock.
 * The stock tests use a small hand-laid table instead, where the one move they make is known
 * beforehand, and follow how a row is dealt, refused or hinted. In both, the state goes through
 * Drawing or Start before Playing, so positions and counts are read after enough time has been
 * stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/GamePlay.h"
#include "core/PoolSystem.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/spider/SpiderGamePlay.h"
#include "rules/spider/SpiderTableFixture.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSystem.h"

namespace spider_tests {
namespace {

using testing_support::GameHarness;

// Opens the Spider table and answers the new-game dialog with the difficulty.
void StartSpider(GameHarness& game, Enums::ModeGame mode) {
  game.OpenPlayScene(Enums::GameScenes::Spider);
  game.Frames(1);
  UIBehaviours::Instance()->move = 500;
  // The difficulty goes in before the state becomes Start, because the suits taken for the deal
  // depend on it.
  GameManager::Instance()->UpdateModeGame(mode);
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
}

// Suits in the order the cards were taken, which the fixed-order test relies on; the counting test
// ignores it.
std::vector<Suit> SuitsTaken() {
  std::vector<Suit> suits;
  const auto& cards = GamePlay::Instance()->_SGamePlay->cardsGet;
  for (const auto& card : cards) suits.push_back(card->GetTypeCards());
  return suits;
}

// The two counts multiply to the full 104 cards in each row: 1 x 104, 2 x 52 and 4 x 26.
struct SuitCase {
  Enums::ModeGame mode;
  int distinctSuits;
  int cardsPerSuit;
};

// Gives GoogleTest a readable parameter in its output instead of the struct's raw bytes.
void PrintTo(const SuitCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode); }

class SuitsOfADifficulty : public ::testing::TestWithParam<SuitCase> {};

TEST_P(SuitsOfADifficulty, DealsWholeSuitsOfTheDifficulty) {
  const SuitCase& c = GetParam();
  // Several seeds, so that a right mix of suits cannot be the luck of one shuffle. Each pass
  // builds its own harness, and no taken cards carry over.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    GameHarness game({.dataDir = {}, .seed = seed});
    StartSpider(game, c.mode);
    game.Step(1.0f);
    std::map<Suit, int> counts;
    for (Suit suit : SuitsTaken()) ++counts[suit];
    ASSERT_EQ(static_cast<int>(counts.size()), c.distinctSuits) << "seed " << seed;
    for (const auto& [suit, count] : counts) {
      EXPECT_EQ(count, c.cardsPerSuit) << "seed " << seed;
      EXPECT_NE(suit, Suit::None);
    }
    if (c.mode == Enums::ModeGame::Medium) {
      // The set holds true for a black suit and false for a red one, so it reaches size 2 only
      // with one of each; Clubs with Spades would leave it at 1.
      std::set<bool> blacks;
      for (const auto& [suit, count] : counts) blacks.insert(suit == Suit::Club || suit == Suit::Spade);
      EXPECT_EQ(blacks.size(), 2u) << "one black and one red suit";
    }
    EXPECT_EQ(Contains::TotalCardsAreUsing, 104);
  }
}

INSTANTIATE_TEST_SUITE_P(Spider, SuitsOfADifficulty,
                         ::testing::Values(SuitCase{Enums::ModeGame::Easy, 1, 104},
                                           SuitCase{Enums::ModeGame::Medium, 2, 52},
                                           SuitCase{Enums::ModeGame::Hard, 4, 26}));

TEST(SpiderDeal, HardTakesItsSuitsInTheFixedOrder) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Spider);
  GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Hard);
  // Emptied before Init() is called by hand, so that the list holds just the 104 cards of this one
  // call, whatever opening the scene took.
  GamePlay::Instance()->_SGamePlay->cardsGet.clear();
  GamePlay::Instance()->_SGamePlay->Init();
  const std::vector<Suit> taken = SuitsTaken();
  ASSERT_EQ(taken.size(), 104u);
  const std::vector<Suit> order = {Suit::Club,  Suit::Club,  Suit::Heart,   Suit::Heart,
                                   Suit::Spade, Suit::Spade, Suit::Diamond, Suit::Diamond};
  // Each entry of the order stands for 13 cards in a row: block 2, the first Hearts, covers
  // indexes 26 to 38.
  for (size_t block = 0; block < order.size(); ++block) {
    for (size_t i = 0; i < 13; ++i) {
      EXPECT_EQ(taken[block * 13 + i], order[block]) << "block " << block;
    }
  }
}

TEST(SpiderDeal, FiveCardsInEachColumnAndEightStackedStockGroups) {
  GameHarness game;
  StartSpider(game, Enums::ModeGame::Medium);
  // Long enough for the whole deal to land and the game to reach Playing.
  game.Step(7.0f);
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  auto tableau = PlayingZone::Instance();
  ASSERT_EQ(tableau->GetLenghtZone(), 8);
  for (Id id : kColumns) {
    const auto& column = tableau->GetTheListCards(id);
    ASSERT_EQ(column.size(), 5u) << Enums::HolderName(id);
    for (size_t i = 0; i < column.size(); ++i) {
      // The last card of a column is its top one, so index 4 is the only one face up.
      EXPECT_EQ(column[i]->IsUnlocked(), i == 4) << "four face down under one face up";
    }
    EXPECT_EQ(column.back()->GetStateCard(), Enums::StateCard::None);
  }
  const auto& stock = HintZone::Instance()->GetTheListCards(Id::TransformCards_A);
  // Eight columns of five use 40 of the 104 cards, and the other 64 stay here.
  ASSERT_EQ(stock.size(), 64u);
  const engine::Vector3 home = HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A);
  for (size_t i = 0; i < stock.size(); ++i) {
    EXPECT_FALSE(stock[i]->IsUnlocked());
    // Integer division puts eight cards in a group: cards 0 to 7 lie at home, 8 to 15 lie 0.2 to
    // the left, and 56 to 63 lie 1.4 to the left.
    const float group = static_cast<float>(i / 8);
    EXPECT_NEAR(stock[i]->TargetPosition.x, home.x - 0.2f * group, 1e-4f) << "card " << i;
    EXPECT_NEAR(stock[i]->transform().position().x, stock[i]->TargetPosition.x, 1e-4f) << "at rest";
  }
  EXPECT_TRUE(UndoSystem::Instance()->recordsData.empty()) << "the deal's turn-overs record nothing";
}

TEST(SpiderDeal, ADirectOpeningStartsAtTheStoredDifficultyWithoutTheDialog) {
  GameHarness game;
  game.Engine().settings().SetInt("Level", 20);
  // Requested before the scene opens, since the opening is what would otherwise bring up the
  // dialog.
  rules::DealNextGameWithoutAsking();
  game.OpenPlayScene(Enums::GameScenes::Spider);
  // Clearing the mode means the Hard found below must come from the stored level 20.
  GameManager::Instance()->UpdateModeGame(Enums::ModeGame::None);
  game.Step(7.0f);
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  EXPECT_EQ(GameManager::Instance()->GetModeGame(), Enums::ModeGame::Hard) << "as the dialog's New Game picks";
  // Passes both when no dialog was created and when one exists but is inactive.
  EXPECT_FALSE(DialogSystem::Instance()->dialogNewGame &&
               DialogSystem::Instance()->dialogNewGame->gameObject().activeSelf());
  EXPECT_EQ(PlayingZone::Instance()->GetTheListCards(Id::TransformCards_A).size(), 5u);
}

// [SECTION] The stock

class SpiderStock : public SpiderTable {
 public:
  // Each column a face-down card under a face-up one; A's 5 of spades fits on B's 6.
  void LayColumns() {
    clubs = Suit13(Suit::Club);
    spades = Suit13(Suit::Spade);
    diamonds = Suit13(Suit::Diamond);
    // The first eight clubs go face down, one to a column, so clubs[0] is what shows once A's 5
    // leaves.
    for (size_t c = 0; c < kColumns.size(); ++c) OnColumn(kColumns[c], *clubs[c], false);
    OnColumn(Id::TransformCards_A, *spades[4]);
    OnColumn(Id::TransformCards_B, *spades[5]);
    // Indexes 0, 2, 4 up to 10 give odd ranks from Ace to Jack. No 6 is among them, so B's is the
    // only place for the 5 of spades to go.
    for (size_t c = 2; c < kColumns.size(); ++c) OnColumn(kColumns[c], *diamonds[2 * (c - 2)]);
    Mark();
  }
  std::vector<CardBehaviour*> clubs, spades, diamonds;
};

TEST_F(SpiderStock, ATapDealsOneCardToEachColumnInOrderAndClearsTheHistory) {
  LayColumns();
  for (CardBehaviour* heart : Suit13(Suit::Heart)) OnStock(*heart);
  // Makes one recorded move first, so there is a history for the row to clear.
  Tap(*spades[4]);
  ASSERT_EQ(Column(Id::TransformCards_B).back(), spades[4]);
  ASSERT_EQ(Steps(), 1);

  // Copied before the tap, because the row takes its cards off the end of this list.
  const std::vector<CardBehaviour*> before = Stock();
  TapStock();
  EXPECT_EQ(State(), Enums::StateGame::Drawing);
  EXPECT_EQ(Steps(), 0) << "a row clears the undo history at once";
  Settle();
  EXPECT_EQ(State(), Enums::StateGame::Playing);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Stock().size(), before.size() - 8);
  for (size_t c = 0; c < kColumns.size(); ++c) {
    const std::vector<CardBehaviour*> column = Column(kColumns[c]);
    ASSERT_FALSE(column.empty());
    // With 13 cards, column A gets index 12 and the eighth column index 5.
    EXPECT_EQ(column.back(), before[before.size() - 1 - c]) << "the stock's top goes to A, the next to B, ...";
    EXPECT_TRUE(column.back()->IsUnlocked());
    EXPECT_EQ(column.back()->GetStateCard(), Enums::StateCard::None);
    EXPECT_NEAR(column.back()->transform().position().y, column.back()->TargetPosition.y, 1e-4f);
  }
  // The one move counted is the 5 of spades played earlier.
  EXPECT_EQ(Contains::Moves(), 1) << "a row spends no move";
  EXPECT_EQ(ui->move, kBudget - 1);
}

TEST_F(SpiderStock, AnEmptyStockStillClearsTheHistory) {
  LayColumns();
  Tap(*spades[4]);
  ASSERT_EQ(Steps(), 1);
  TapStock();
  Settle();
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(State(), Enums::StateGame::Playing);
  // Clearing the history forgets the move without taking it back.
  EXPECT_EQ(Column(Id::TransformCards_A).back(), clubs[0]) << "the uncovered card stays turned";
  EXPECT_TRUE(clubs[0]->IsUnlocked());
}

TEST_F(SpiderStock, ATapIsRefusedUnlessTheGameIsInPlay) {
  LayColumns();
  for (CardBehaviour* heart : Suit13(Suit::Heart)) OnStock(*heart);
  for (Enums::StateGame state : {Enums::StateGame::Waiting, Enums::StateGame::GameOver, Enums::StateGame::Start}) {
    testing_support::SetState(state);
    TapStock();
    EXPECT_EQ(Stock().size(), 13u) << "state " << static_cast<int>(state);
    // A refused tap must also leave the state as it was, not switch it to Drawing.
    EXPECT_EQ(State(), state);
  }
  testing_support::SetState(Enums::StateGame::Playing);
  TapStock();
  TapStock();  // during the row
  Settle();
  // One row takes 8 of the 13; a second one could not have left 5.
  EXPECT_EQ(Stock().size(), 5u) << "a tap during a row deals nothing more";
}

TEST_F(SpiderStock, TheStockHintIsItsTopCardShownAsACardBack) {
  // A single card on the whole table has nowhere to go, so any hint has to come from the stock.
  OnColumn(Id::TransformCards_A, *Suit13(Suit::Spade)[4]);
  Mark();
  EXPECT_FALSE(GamePlay::Instance()->IsHintAvailable(false)) << "no tableau move and an empty stock";
  const auto hearts = Suit13(Suit::Heart);
  OnStock(*hearts[0]);
  // Added last, so this is the top card that the hint must name.
  OnStock(*hearts[1]);
  const HintValueDisplay hint = HintZone::Instance()->GetHint();
  EXPECT_EQ(hint.cardDisplay.Get(), hearts[1]);
  EXPECT_TRUE(GamePlay::Instance()->IsHintAvailable(false));
}

}  // namespace
}  // namespace spider_tests
