// The game's main road, driven from launch by the buttons a player presses: the title, the
// menu's level map, a Klondike level won (on the moves a solver finds) and the next one opened,
// a level lost and its heart given back by the clock, the pause panel and its exit question,
// Spider and TriPeaks on each difficulty, and progress that outlives its process, also a killed
// one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeLaws.h"
#include "screens/DialogSystem.h"
#include "screens/ResultPanel.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"
#include "support/KilledProcess.h"
#include "support/Pictures.h"
#include "support/SolvedLevel.h"
#include "support/TableKit.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::LevelPlayer;

int Stored(GameHarness& game, const std::string& key, int fallback = 0) {
  return game.Engine().settings().GetInt(key, fallback);
}

bool IsListed(GameHarness& game, const std::string& name) {
  for (const engine::ButtonInfo& button : engine::ListButtons(game.Engine())) {
    if (button.name == name) return true;
  }
  return false;
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// [SECTION] The road's steps

// From launch to the title, and from the title's button to the menu.
void LaunchToMenu(GameHarness& game) {
  game.Frames(3);
  ASSERT_EQ(game.Scene(), "Play");
  ASSERT_TRUE(game.Press("StartGame"));
  game.Frames(2);
  ASSERT_EQ(game.Scene(), "Menus");
  ASSERT_TRUE(UIMenus::instance);
}

// A level button of the map, pressed: the level's start panel.
void MenuToLevel(GameHarness& game, int level) {
  ASSERT_TRUE(game.Press(std::to_string(level))) << "level " << level << " has no button to press";
  game.Frames(2);
  ASSERT_EQ(game.Scene(), "KlondikeSolitaire");
  ASSERT_EQ(UIBehaviours::Level(), level);
  game.Step(1.0f);
  ASSERT_TRUE(Shown(UIBehaviours::Instance()->panelPlay));
}

void WaitForState(GameHarness& game, Enums::StateGame state, int frames = 900) {
  for (int i = 0; i < frames && GameManager::Instance()->stateGame != state; ++i) game.Frames(1);
}

void StartAndDeal(GameHarness& game) {
  ASSERT_TRUE(game.Press("StartGame"));
  WaitForState(game, Enums::StateGame::Playing);
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  game.Step(0.6f);  // the column tops' flips
}

// Plays the dealt level to its win with the player's taps, then waits for the win panel and
// its stars. Returns the star count the panel rates the bar at.
int WinDealtLevel(GameHarness& game, int level) {
  auto ui = UIBehaviours::Instance();
  const solver::Solution solution = solver::SolveLevel(LevelPlayer::TableNow(), LevelPlayer::RulesOf(level),
                                                       solver::Goal{LevelTargets::RowOf(level)}, 400000);
  EXPECT_EQ(solution.outcome, solver::Outcome::Won) << "level " << level << " on this seed has no solution";
  if (solution.outcome != solver::Outcome::Won) return -1;
  LevelPlayer player(game);
  for (const solver::Move& move : solution.line) {
    if (ui->gameWin) break;
    player.Play(move, testing_support::MoveSettles::PlayingAgain);
  }
  EXPECT_TRUE(ui->gameWin);
  for (int i = 0; i < 60 * 40 && !Shown(ui->panelWin); ++i) game.Frames(1);
  EXPECT_TRUE(Shown(ui->panelWin)) << "the level-win panel never opened";
  game.Step(3.0f);  // the stars, one after the other, then the exits
  return ResultPanel::StarsOf(static_cast<float>(ui->sliderTaget->fillAmount));
}

// A started level run out of moves: the out-of-moves offer opens 1.5 s after the last move.
void RunOutOfMoves(GameHarness& game) {
  auto ui = UIBehaviours::Instance();
  ui->move = 1;
  ASSERT_TRUE(game.Press("StockButton"));
  game.Step(2.5f);
  ASSERT_TRUE(ui->gameOver);
  ASSERT_TRUE(IsListed(game, "CloseOffer")) << "the out-of-moves offer is not on screen";
}

// [SECTION] Title, menu, a level won, the next one

TEST(Route, TheTitleLeadsToTheMapWhoseFirstLevelIsWonAndNextOpensTheSecond) {
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 3});
  LaunchToMenu(game);
  EXPECT_TRUE(IsListed(game, "1"));
  EXPECT_TRUE(IsListed(game, "Spider"));
  EXPECT_TRUE(IsListed(game, "TriPeaks"));
  // A locked level is on the map but opens nothing.
  ASSERT_TRUE(game.Press("2"));
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "Menus");

  MenuToLevel(game, 1);
  StartAndDeal(game);
  const int stars = WinDealtLevel(game, 1);
  EXPECT_EQ(Stored(game, "Level", 1), 2);
  EXPECT_GE(stars, 1) << "a cleared table with both targets fills the bar past the first star";
  EXPECT_EQ(Stored(game, "listStar1"), stars);
  EXPECT_EQ(Stored(game, "LevelTarget", 1), 1) << "the pointer moves on with Next, not with the win";

  ASSERT_TRUE(game.Press("Next"));
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "KlondikeSolitaire");
  EXPECT_EQ(Stored(game, "LevelTarget", 1), 2);
  EXPECT_EQ(Stored(game, "Level", 1), 2);
  EXPECT_EQ(UIBehaviours::Level(), 2);
  game.Step(1.0f);
  EXPECT_TRUE(Shown(UIBehaviours::Instance()->panelPlay)) << "level 2 waits on its start panel";
  EXPECT_EQ(Stored(game, "numberHeart", 5), 5) << "a won level costs no heart";

  // Back on the map, both levels open.
  ASSERT_TRUE(game.Press("PlayMenu"));
  game.Frames(2);
  ASSERT_EQ(game.Scene(), "Menus");
  MenuToLevel(game, 2);
}

// [SECTION] A level lost, and the heart's way back

TEST(Route, ALevelLostWithoutCoinsTakesAHeartThatTheClockGivesBackFifteenMinutesLater) {
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 5});
  LaunchToMenu(game);
  ASSERT_EQ(Stored(game, "numberCoin"), 0);
  MenuToLevel(game, 1);
  StartAndDeal(game);
  RunOutOfMoves(game);

  // No coins: buying moves takes nothing and gives nothing.
  auto ui = UIBehaviours::Instance();
  game.Press("BuyMoves");
  game.Step(0.5f);
  EXPECT_EQ(ui->move, 0);
  EXPECT_EQ(Stored(game, "numberCoin"), 0);

  ASSERT_TRUE(game.Press("CloseOffer"));
  game.Step(1.5f);
  ASSERT_TRUE(IsListed(game, "Menu")) << "the lost panel is not on screen";
  EXPECT_EQ(Stored(game, "numberHeart", 5), 4);
  EXPECT_EQ(Stored(game, "Level", 1), 1);

  ASSERT_TRUE(game.Press("Menu"));
  game.Step(0.5f);
  ASSERT_EQ(game.Scene(), "Menus");
  EXPECT_EQ(UIMenus::instance->txtHeart->text, "4");

  game.Clock().Advance(std::chrono::minutes(14));
  game.Step(1.0f);
  EXPECT_EQ(Stored(game, "numberHeart", 5), 4) << "not yet";
  game.Clock().Advance(std::chrono::minutes(1));
  game.Step(1.0f);
  EXPECT_EQ(Stored(game, "numberHeart", 5), 5);
  EXPECT_EQ(UIMenus::instance->numberHeart, 5);
  EXPECT_EQ(UIMenus::instance->txtHeart->text, "5");
}

// [SECTION] Pause and the exit question

TEST(Route, ThePausePanelIsModalAndItsExitQuestionCostsOneHeart) {
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 9});
  LaunchToMenu(game);
  MenuToLevel(game, 1);
  StartAndDeal(game);
  auto ui = UIBehaviours::Instance();
  CardBehaviour* top = PlayingZone::Instance()->GetTheLastCard(Id::TransformCards_H).Get();
  ASSERT_NE(top, nullptr);
  const engine::Transform* column = top->transform().parent();
  const int stock = HintZone::Instance()->GetTotalCards(Id::TransformCards_A);
  const int moves = ui->move;

  ASSERT_TRUE(game.Press("Pause"));
  EXPECT_EQ(game.Engine().time.timeScale, 0.0f);
  EXPECT_FALSE(IsListed(game, "StockButton"));
  game.TapAt(testing_support::VisibleStripOf(*top));
  game.TapAt(HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  game.Step(1.0f);
  EXPECT_EQ(top->transform().parent(), column);
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_A), stock);
  EXPECT_EQ(ui->move, moves);

  ASSERT_TRUE(game.Press("PauseResume"));
  EXPECT_EQ(game.Engine().time.timeScale, 1.0f);
  EXPECT_FALSE(Shown(ui->panelPause));

  ASSERT_TRUE(game.Press("Pause"));
  ASSERT_TRUE(game.Press("PauseMenu"));
  EXPECT_EQ(Stored(game, "numberHeart", 5), 5) << "the question alone costs nothing";
  ASSERT_TRUE(game.Press("Yes"));
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "Menus");
  EXPECT_EQ(Stored(game, "numberHeart", 5), 4);
  EXPECT_EQ(game.Engine().time.timeScale, 1.0f);
  EXPECT_EQ(UIMenus::instance->txtHeart->text, "4");
}

// [SECTION] Spider and TriPeaks on each difficulty

TEST(Route, SpiderAndTriPeaksOpenOnEachDifficultyFromTheNewGameDialog) {
  struct Variant {
    const char* button;
    const char* scene;
    Enums::GameScenes type;
  };
  struct Difficulty {
    const char* button;
    Enums::ModeGame mode;
  };
  const Variant variants[] = {{"Spider", "SpiderSolitaire", Enums::GameScenes::Spider},
                              {"TriPeaks", "TripeaksSolitaire", Enums::GameScenes::Tripeaks}};
  const Difficulty difficulties[] = {{"EasyMode", Enums::ModeGame::Easy},
                                     {"MediumMode", Enums::ModeGame::Medium},
                                     {"HardMode", Enums::ModeGame::Hard}};
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 13});
  LaunchToMenu(game);
  for (const Variant& v : variants) {
    for (const Difficulty& d : difficulties) {
      SCOPED_TRACE(std::string(v.button) + " " + d.button);
      ASSERT_TRUE(game.Press(v.button));
      game.Frames(2);
      ASSERT_EQ(game.Scene(), v.scene);
      EXPECT_EQ(GameManager::Instance()->GameType, v.type);
      game.Step(2.0f);  // TriPeaks shows its dialog after 1.5 s
      ASSERT_TRUE(game.Press(d.button)) << "the new-game dialog offers no " << d.button;
      game.Step(1.0f);
      WaitForState(game, Enums::StateGame::Playing);
      EXPECT_EQ(GameManager::Instance()->ModeGame, d.mode);
      EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
      EXPECT_GT(Contains::TotalCardsAreUsing, 0);
      EXPECT_GT(PlayingZone::Instance()->GetTotalCards(Id::TransformCards_A), 0) << "nothing was dealt";
      EXPECT_FALSE(IsListed(game, d.button)) << "the dialog closed";

      ASSERT_TRUE(game.Press("Pause"));
      ASSERT_TRUE(game.Press("PauseMenu"));
      game.Frames(2);
      ASSERT_EQ(game.Scene(), "Menus");
    }
  }
  EXPECT_EQ(Stored(game, "numberHeart", 5), 5) << "leaving Spider or TriPeaks for the menu is free";
}

// [SECTION] Progress across processes

// In a process of its own: the road to the first level's win panel, on a stored folder.
// Returns the stars the panel gave.
int WinLevelOneIn(const std::filesystem::path& dataDir) {
  HarnessOptions options;
  options.dataDir = dataDir;
  options.seed = 3;
  GameHarness game(options);
  LaunchToMenu(game);
  MenuToLevel(game, 1);
  StartAndDeal(game);
  return ::testing::Test::HasFatalFailure() ? -1 : WinDealtLevel(game, 1);
}

TEST(Route, AFreshProcessReadsBackTheProgressOfThePreviousOne) {
  testing_support::TempDir data;
  int stars = 0;
  {
    HarnessOptions options;
    options.dataDir = data.Path();
    options.seed = 3;
    GameHarness game(options);
    LaunchToMenu(game);
    MenuToLevel(game, 1);
    StartAndDeal(game);
    stars = WinDealtLevel(game, 1);
    ASSERT_TRUE(game.Press("Next"));
    game.Frames(2);
    game.Engine().settings().SetInt("numberCoin", 17);
  }
  HarnessOptions options;
  options.dataDir = data.Path();
  GameHarness fresh(options);
  LaunchToMenu(fresh);
  EXPECT_EQ(Stored(fresh, "Level", 1), 2);
  EXPECT_EQ(Stored(fresh, "LevelTarget", 1), 2);
  EXPECT_EQ(Stored(fresh, "listStar1"), stars);
  EXPECT_EQ(UIMenus::instance->numberCoin, 17);
  MenuToLevel(fresh, 2);
}

TEST(Route, AWinIsStoredBeforeTheProcessCanBeKilled) {
  testing_support::TempDir data;
  testing_support::KilledChild child;
  ASSERT_NO_FATAL_FAILURE(testing_support::RunAndKill(
      [&data](const std::function<void(char)>& report) {
        const int stars = WinLevelOneIn(data.Path());
        // Reported once the game is gone, as the win left the store.
        report(::testing::Test::HasFailure() || stars < 0 ? 'n' : static_cast<char>('0' + stars));
      },
      child));
  const char answer = child.answer;
  EXPECT_TRUE(WIFSIGNALED(child.status));
  ASSERT_NE(answer, 'n') << "the child did not reach the win panel";

  HarnessOptions options;
  options.dataDir = data.Path();
  GameHarness fresh(options);
  LaunchToMenu(fresh);
  EXPECT_EQ(Stored(fresh, "Level", 1), 2);
  EXPECT_EQ(Stored(fresh, "listStar1"), answer - '0');
  // The map reads it back: level 2 opens.
  MenuToLevel(fresh, 2);
}

// [SECTION] Pictures of the result panels

// Writes the panels that only a played level reaches into the folder the screenshot script
// names; skipped in a plain test run.
TEST(Route, PicturesOfTheWinTheOutOfMovesOfferAndTheLostPanel) {
  const std::filesystem::path dir = testing_support::PicturesFolder();
  if (dir.empty()) GTEST_SKIP() << "SOLITAIRE_SCREENSHOTS names no folder";
  {
    GameHarness game(HarnessOptions{.dataDir = {}, .seed = 3});
    LaunchToMenu(game);
    MenuToLevel(game, 1);
    StartAndDeal(game);
    WinDealtLevel(game, 1);
    testing_support::Shoot(game.Engine(), dir / "klondike-level-win.png");
  }
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 5});
  LaunchToMenu(game);
  MenuToLevel(game, 1);
  StartAndDeal(game);
  RunOutOfMoves(game);
  game.Step(1.0f);
  testing_support::Shoot(game.Engine(), dir / "klondike-out-of-moves.png");
  ASSERT_TRUE(game.Press("CloseOffer"));
  game.Step(1.5f);
  testing_support::Shoot(game.Engine(), dir / "klondike-level-lost.png");
}

}  // namespace
