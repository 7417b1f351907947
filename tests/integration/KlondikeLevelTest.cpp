// A Klondike level played the way a player plays it: opened from its start panel, played by
// taps on the cards and the stock to a win (the moves a solver found on the dealt table), run
// out of moves, and left while a card is still flying.
#include <gtest/gtest.h>

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/Engine.h"
#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/LevelTables.h"
#include "screens/DialogSystem.h"
#include "screens/ResultPanel.h"
#include "support/GameHarness.h"
#include "support/SolvedLevel.h"
#include "support/TableKit.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;

const std::vector<Id>& kColumns = testing_support::kKlondikeColumns;

// Counts how often its object is switched on.
class ShowCounter : public engine::Component {
 public:
  int shown = 0;

 protected:
  void OnEnable() override { ++shown; }
};

class KlondikeLevel : public ::testing::Test {
 protected:
  void Open(int level, uint64_t seed) {
    options.seed = seed;
    game.reset();  // one game at a time: the old one's singletons go before the new one's come
    game = std::make_unique<GameHarness>(options);
    game->Engine().settings().SetInt("LevelTarget", level);
    game->OpenPlayScene(Enums::GameScenes::Klondike);
    game->Step(1.0f);
  }

  // Presses the start panel's button and waits for the deal to end.
  void StartAndDeal() {
    ASSERT_TRUE(game->Press("StartGame"));
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game->Frames(1);
    ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    game->Step(0.6f);  // the column tops' flips
  }

  solver::Position TableNow() { return testing_support::LevelPlayer::TableNow(); }
  solver::Rules RulesOf(int level) { return testing_support::LevelPlayer::RulesOf(level); }
  void Play(const solver::Move& move) { testing_support::LevelPlayer(*game).Play(move); }

  testing_support::HarnessOptions options;
  std::unique_ptr<GameHarness> game;
};

TEST_F(KlondikeLevel, AFreshDealLaysSevenColumnsAndTheStockFromTheStartPanel) {
  Open(1, 11);
  auto ui = UIBehaviours::Instance();
  ASSERT_TRUE(ui->panelPlay && ui->panelPlay->activeSelf());
  StartAndDeal();
  EXPECT_FALSE(ui->panelPlay->activeSelf());
  for (size_t c = 0; c < kColumns.size(); ++c) {
    const auto& column = PlayingZone::Instance()->GetTheListCards(kColumns[c]);
    ASSERT_EQ(column.size(), c + 1);
    for (size_t i = 0; i < column.size(); ++i) {
      EXPECT_EQ(column[i]->IsUnlocked(), i + 1 == column.size());
    }
  }
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_A), 24);
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), 0);
}

TEST_F(KlondikeLevel, ASeededLevelPlayedByTheRulesIsWonWithItsTargetsAndTheRemainingMovesCounted) {
  constexpr int kLevel = 1;
  Open(kLevel, 3);
  StartAndDeal();
  auto ui = UIBehaviours::Instance();
  ShowCounter& panelShown = ui->panelWin->AddComponent<ShowCounter>();
  const solver::Goal goal{LevelTargets::RowOf(kLevel)};
  const solver::Solution solution = solver::SolveLevel(TableNow(), RulesOf(kLevel), goal, 400000);
  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  ASSERT_LE(static_cast<int>(solution.line.size()), ui->move);

  const int budget = ui->move;
  for (size_t i = 0; i < solution.line.size(); ++i) {
    ASSERT_FALSE(ui->gameWin) << "won before the line's last move, at move " << i;
    Play(solution.line[i]);
  }
  ASSERT_TRUE(ui->gameWin);
  EXPECT_EQ(ui->target, LevelTargets::SlotCount(kLevel));
  EXPECT_TRUE(ui->boolTarget1 && ui->boolTarget2);
  const int movesLeft = ui->move;
  EXPECT_EQ(movesLeft, budget - static_cast<int>(solution.line.size()));
  const float scoreAtWin = ui->score;

  // The markers fly to their slots and mark them.
  game->Step(1.5f);
  EXPECT_TRUE(ui->tg1->transform.GetChild(0).gameObject().activeSelf());
  EXPECT_TRUE(ui->tg2->transform.GetChild(0).gameObject().activeSelf());
  EXPECT_EQ(panelShown.shown, 0);

  // The automatic finish and the count of the moves, then the fireworks, then the panel.
  game->Step(2.0f + 0.03f * static_cast<float>(movesLeft) + 3.0f);
  EXPECT_EQ(ui->move, 0);
  EXPECT_FLOAT_EQ(ui->score, scoreAtWin + 10.0f * static_cast<float>(movesLeft));
  game->Step(10.0f);
  EXPECT_EQ(panelShown.shown, 1);
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 0);
  for (Id pile : {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D}) {
    EXPECT_EQ(ResultZone::Instance()->GetTotalCards(pile), Contains::numberCardEachType);
  }
}

// Levels whose budgets were cut hard (14), whose base score target went below zero (59) and a
// draw-3 level near the end (110): each still deals through the program and is won within its
// budget, on a deal the solver wins in that many moves, with at least one star.
TEST_F(KlondikeLevel, RetunedLevelsStillDealAndAreWonWithinTheirBudgetThroughTheTable) {
  for (int level : {14, 59, 110}) {
    bool played = false;
    for (uint64_t seed = 1; seed <= 8 && !played; ++seed) {
      Open(level, seed);
      StartAndDeal();
      auto ui = UIBehaviours::Instance();
      const int budget = ui->move;
      ASSERT_EQ(budget, scenes::KlondikeMovesBudget()[static_cast<size_t>(level - 1)]);
      const solver::Goal goal{LevelTargets::RowOf(level)};
      const solver::Solution solution = solver::SolveLevel(TableNow(), RulesOf(level), goal, 400000);
      if (solution.outcome != solver::Outcome::Won || static_cast<int>(solution.line.size()) > budget) continue;
      played = true;
      for (const solver::Move& move : solution.line) {
        if (ui->gameWin) break;
        Play(move);
      }
      ASSERT_TRUE(ui->gameWin) << "level " << level << " seed " << seed;
      EXPECT_EQ(ui->move, budget - static_cast<int>(solution.line.size()));
      for (int i = 0; i < 60 * 40 && !ui->panelWin->activeSelf(); ++i) game->Frames(1);
      ASSERT_TRUE(ui->panelWin->activeSelf()) << "level " << level << ": the win panel never opened";
      game->Step(3.0f);
      EXPECT_GE(ResultPanel::StarsOf(static_cast<float>(ui->sliderTaget->fillAmount)), 1) << "level " << level;
    }
    EXPECT_TRUE(played) << "level " << level << ": no seed gave a deal the solver wins within the budget";
  }
}

TEST_F(KlondikeLevel, RunningOutOfMovesAsksForTheOutOfMovesDialogOnce1Point5SecondsLater) {
  Open(1, 5);
  StartAndDeal();
  auto ui = UIBehaviours::Instance();
  ui->move = 1;
  ASSERT_TRUE(game->Press("StockButton"));
  game->Frames(2);
  EXPECT_EQ(ui->move, 0);
  EXPECT_TRUE(ui->gameOver);
  game->Step(1.3f);
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 0);
  game->Step(0.3f);
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 1);
  // The out-of-moves dialog now covers the table: the stock takes no tap, nothing more is asked.
  EXPECT_FALSE(game->Press("StockButton"));
  game->Step(3.0f);
  EXPECT_EQ(ui->move, 0);
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 1);
}

TEST_F(KlondikeLevel, LeavingInTheMiddleOfAFlightLeavesNothingOfTheLevelBehind) {
  Open(1, 9);
  StartAndDeal();
  // A draw and a tap on a column top: something is in flight when the player leaves.
  ASSERT_TRUE(game->Press("StockButton"));
  game->Frames(2);
  game->TapAt(testing_support::VisibleStripOf(*PlayingZone::Instance()->GetTheLastCard(Id::TransformCards_H)));
  game->Frames(2);
  GamePlay::Instance()->StopTimingHandle();
  game->OpenScene("Play");
  game->Frames(2);

  engine::Engine& engine = game->Engine();
  EXPECT_EQ(engine.scheduler.CountTag(Enums::TagName(Enums::Tags::GamePlaying)), 0);
  EXPECT_EQ(engine.scheduler.CountTag(Enums::TagName(Enums::Tags::GameHint)), 0);
  auto pool = PoolSystem::Instance();
  EXPECT_EQ(pool->ItemProperties.size(), 416u);
  for (const auto& card : pool->ItemProperties) {
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->IsMoving());
    EXPECT_FALSE(card->IsFlipping());
    EXPECT_FALSE(card->IsUnlocked());
    EXPECT_EQ(card->count, 0);
    EXPECT_EQ(card->stateCard, Enums::StateCard::None);
    EXPECT_FALSE(card->gifCoin && card->gifCoin->activeSelf());
    EXPECT_EQ(card->transform().parent(), &pool->transform());
  }
  game->Step(5.0f);
  EXPECT_EQ(engine.tweens.Count(), 0);
}

}  // namespace
