// A Klondike level won for real (the moves a solver finds on the dealt table, played by taps),
// up to its level-win panel: the stars it shows are the score bar's, and Next plays the level
// after it, now open.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"
#include "screens/GameOver.h"
#include "support/GameHarness.h"
#include "support/SolvedLevel.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

using testing_support::GameHarness;
using testing_support::LevelPlayer;

// Plays one level from its start panel through the solver's moves to the win panel and on to the
// next level. The order is fixed: settle the table, solve it, play the line, then read the panel
// before Next replaces the scene.
TEST(ResultLevelWin, AWonLevelShowsTheBarsStarsAndNextPlaysTheNextLevel) {
  constexpr int kLevel = 1;
  testing_support::HarnessOptions options;
  // A fixed seed gives the same deal on each run, so the solver meets the same table.
  options.seed = 3;
  GameHarness game(options);
  game.Frames(1);
  game.Engine().settings().SetInt("LevelTarget", kLevel);
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  ASSERT_TRUE(game.Press("StartGame"));
  // Waits for the playing phase, for 600 frames at most, so that a start that hangs ends in a
  // failure and not in an endless loop.
  for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
  game.Step(0.6f);

  auto ui = UIBehaviours::Instance();
  // The solver works on a snapshot, so it is taken only after the deal has come to rest.
  const solver::Solution solution = solver::SolveLevel(LevelPlayer::TableNow(), LevelPlayer::RulesOf(kLevel),
                                                       solver::Goal{LevelTargets::RowOf(kLevel)}, 400000);
  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  LevelPlayer player(game);
  // Each move builds on the table the one before it left, so the first that fails ends the test.
  for (const solver::Move& move : solution.line) ASSERT_NO_FATAL_FAILURE(player.Play(move));
  ASSERT_TRUE(ui->gameWin);

  for (int i = 0; i < 60 * 30 && !ui->panelWin->activeSelf(); ++i) game.Frames(1);
  ASSERT_TRUE(ui->panelWin->activeSelf());
  game.Step(2.5f);
  GameOver& panel = *ui->panelWin->GetComponent<GameOver>();
  const int barStars = ui->countStar1 + ui->countStar2 + ui->countStar3;
  EXPECT_EQ(panel.StarsShown(), barStars);
  EXPECT_EQ(game.Engine().settings().GetInt("listStar1", 0), barStars);
  EXPECT_EQ(game.Engine().settings().GetInt("Level", 0), kLevel + 1);
  EXPECT_EQ(panel.txtCoin->text, std::to_string(ui->score1));

  ASSERT_TRUE(game.Press("Next"));
  game.Step(0.5f);
  EXPECT_EQ(game.Engine().settings().GetInt("LevelTarget", 0), kLevel + 1);
  ASSERT_TRUE(UIBehaviours::Instance());
  // ui is a handle and not a plain pointer, so it turns empty when the old play screen is
  // destroyed.
  EXPECT_FALSE(ui) << "the play scene was loaded again";
  EXPECT_EQ(UIBehaviours::Level(), kLevel + 1);
  EXPECT_TRUE(UIBehaviours::Instance()->panelPlay->activeSelf()) << "the next level opens on its start panel";
}

}  // namespace
