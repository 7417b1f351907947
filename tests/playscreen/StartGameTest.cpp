// The level-start panel's start button.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "playscreen/PlayScreenKit.h"

namespace {

using testing_support::KlondikeLevel;

// Levels 57 and 58 sit on the two sides of a band edge, so 57 must start in Medium and 58 in Hard,
// while level 1 checks the low end. A new scene is opened per case because the mode is chosen when
// the button is pressed.
TEST(StartGame, StartsTheLevelWithTheDifficultyOfItsBand) {
  struct Case {
    int level;
    Enums::ModeGame mode;
  };
  for (const Case c :
       {Case{57, Enums::ModeGame::Medium}, Case{58, Enums::ModeGame::Hard}, Case{1, Enums::ModeGame::Medium}}) {
    KlondikeLevel play(c.level);
    play.game.Step(1.0f);
    ASSERT_TRUE(play.ui->panelPlay->activeSelf()) << "the start phase shows the panel";
    ASSERT_TRUE(play.game.Press("StartGame"));
    EXPECT_EQ(GameManager::Instance()->GetModeGame(), c.mode) << c.level;
    EXPECT_FALSE(play.ui->panelPlay->activeSelf());
    // The field is still 0 when a start is refused, so a value from 1 to 3 shows that this start
    // set it.
    EXPECT_GE(play.ui->randomLevel, 1);
    EXPECT_LE(play.ui->randomLevel, 3);
    EXPECT_NE(GameManager::Instance()->stateGame, Enums::StateGame::None);
  }
}

TEST(StartGame, SetsTheStateStart) {
  KlondikeLevel play(5);
  play.game.Step(1.0f);
  play.ui->StartGame();
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Start);
}

TEST(StartGame, WithoutHeartsOffersHeartsAndStartsNothing) {
  KlondikeLevel play(5);
  play.game.Step(1.0f);
  // Set after the scene has opened, because the screen's start fills the count from the store.
  play.ui->heart = 0;
  ASSERT_TRUE(play.game.Press("StartGame"));
  EXPECT_TRUE(play.ui->panelAddHeart->activeSelf());
  EXPECT_TRUE(play.ui->panelPlay->activeSelf());
  EXPECT_EQ(play.ui->randomLevel, 0);
  EXPECT_NE(GameManager::Instance()->stateGame, Enums::StateGame::Start);
}

}  // namespace
