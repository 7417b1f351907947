// The play screen's score bar, stars and moves budget.
#include <gtest/gtest.h>

#include "playscreen/PlayScreenKit.h"
#include "playscreen/UIBehaviours.h"

namespace {

using testing_support::KlondikeLevel;

// Tells lit stars by their picture: _spriteStar[0] is the lit one. The result keeps the order of
// ui.anima, so {true, false, false} means that just the first star is lit.
std::vector<bool> StarsLit(const UIBehaviours& ui) {
  std::vector<bool> lit;
  for (const auto& star : ui.anima)
    lit.push_back(star->gameObject().GetComponent<engine::Image>()->sprite == ui._spriteStar[0]);
  return lit;
}

// The base of 700 grows by 400 at level 30, by 800 at levels 31 and 70, and by 1200 at level 71,
// so the cases stand on both sides of the two band edges. At level 31 the first star is due at
// 1500 * 0.26 = 390 points.
TEST(ScoreBar, BandAdditionByLevelAndTheFirstStarAtExactly026) {
  struct Case {
    int level;
    float target;  // 700 + the band addition
  };
  const Case cases[] = {{30, 1100.0f}, {31, 1500.0f}, {70, 1500.0f}, {71, 1900.0f}};
  for (const Case& c : cases) {
    KlondikeLevel play(c.level);
    UIBehaviours& ui = *play.ui;
    // Gives all 114 levels the same base, so the targets differ by the band addition alone.
    ui.scoreTaget.assign(114, 700.0f);
    ui.score = c.target * 0.26f;
    ui.UpdateScore();
    EXPECT_FLOAT_EQ(ui.sliderTaget->fillAmount, ui.score / c.target) << "level " << c.level;
    EXPECT_EQ(ui.countStar1, 1) << "level " << c.level;
    EXPECT_EQ(StarsLit(ui), (std::vector<bool>{true, false, false})) << "level " << c.level;
  }
}

TEST(ScoreBar, JustUnderTheBandLightsNothing) {
  KlondikeLevel play(31);
  UIBehaviours& ui = *play.ui;
  ui.scoreTaget.assign(114, 700.0f);
  // 389.85 points, a fraction short of the 390 that light the first star.
  ui.score = 1500.0f * 0.2599f;
  ui.UpdateScore();
  EXPECT_EQ(ui.countStar1, 0);
  EXPECT_EQ(StarsLit(ui), (std::vector<bool>{false, false, false}));
}

TEST(ScoreBar, StarsAlwaysFollowTheFillOnJumpsAndFalls) {
  KlondikeLevel play(31);
  UIBehaviours& ui = *play.ui;
  ui.scoreTaget.assign(114, 700.0f);
  // A fill of 0.2 lies under the first threshold, so the next update jumps from no star to two.
  ui.score = 1500.0f * 0.2f;
  ui.UpdateScore();
  ui.score = 1500.0f * 0.6f;  // over the whole first band in one step
  ui.UpdateScore();
  EXPECT_EQ(StarsLit(ui), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(ui.anima[0]->GetBool("move")) << "a newly lit star plays its light-up";
  EXPECT_TRUE(ui.anima[1]->GetBool("move"));

  ui.score = 1500.0f * 0.95f;
  ui.UpdateScore();
  EXPECT_EQ(StarsLit(ui), (std::vector<bool>{true, true, true}));
  ui.score = 1500.0f * 0.1f;  // an undo far down
  ui.UpdateScore();
  EXPECT_EQ(StarsLit(ui), (std::vector<bool>{false, false, false}));
  // The counters must fall with the pictures; a counter left at 1 would disagree with the dark
  // star.
  EXPECT_EQ(ui.countStar1 + ui.countStar2 + ui.countStar3, 0);
  // The third star was lit and then put out again, yet its flag still clears by the timer; 1.1
  // seconds just outlasts it.
  play.game.Step(1.1f);
  EXPECT_FALSE(ui.anima[2]->GetBool("move")) << "the light-up flag falls back after a second";
}

TEST(MovesBudget, EmptyBudgetAsksForMoreOnceAfterTheWait) {
  KlondikeLevel play(5);
  // A play screen whose level has no moves: its start and the table's reset both test the budget.
  UIBehaviours& ui = play.game.Engine().CreateObject("Budgetless").AddComponent<UIBehaviours>();
  // Must be filled before the next frame, in which the new component starts and reads its budget.
  ui.listCountMove.assign(114, 0);
  play.game.Frames(1);
  // A cost of 0 spends nothing but tests the budget once more. The total of one request below
  // shows that repeated tests do not queue a dialog each.
  ui.UpdateMove(0, false);
  EXPECT_TRUE(ui.gameOver);
  // 1.4 seconds is still inside the wait and 1.6 in total is past it. The 4 seconds that follow
  // would bring out a second request if one were pending.
  play.game.Step(1.4f);
  EXPECT_EQ(play.DialogRequests(), 0);
  play.game.Step(0.2f);
  EXPECT_EQ(play.DialogRequests(), 1);
  play.game.Step(4.0f);
  EXPECT_EQ(play.DialogRequests(), 1);
}

TEST(MovesBudget, MovesTextAndTheLongerWaitOfASecondRunOut) {
  KlondikeLevel play(5);
  UIBehaviours& ui = *play.ui;
  ui.move = 2;
  ui.UpdateMove(1, true);
  EXPECT_EQ(ui.UIMove->text, "Move: 1");
  // Marks one earlier run-out, which lengthens the wait: nothing is asked by 1.9 seconds, and the
  // dialog is requested by 2.1, where a first run-out asks by 1.6.
  ui.countGameOver = 1;
  ui.UpdateMove(1, true);
  EXPECT_EQ(ui.UIMove->text, "Move: 0");
  play.game.Step(1.9f);
  EXPECT_EQ(play.DialogRequests(), 0);
  play.game.Step(0.2f);
  EXPECT_EQ(play.DialogRequests(), 1);
}

TEST(MovesBudget, NothingIsAskedOnceTheLevelIsWon) {
  struct Case {
    const char* what;
    bool winBeforeRunOut;
  };
  // Both cases spend 3 moves down to 0. In the first the win is known before the run-out; in the
  // second the wait has already begun, so the win must be looked at again when it ends.
  for (const Case c : {Case{"the win count runs the moves out", true}, Case{"a win during the wait", false}}) {
    KlondikeLevel play(5);
    UIBehaviours& ui = *play.ui;
    ui.move = 3;
    if (c.winBeforeRunOut) ui.gameWin = true;
    for (int i = 0; i < 3; ++i) ui.UpdateMove(1, false);
    if (!c.winBeforeRunOut) ui.gameWin = true;
    // Three seconds outlast the wait, so a count of 0 means the request was dropped and not merely
    // late.
    play.game.Step(3.0f);
    EXPECT_EQ(play.DialogRequests(), 0) << c.what;
  }
}

TEST(PlayScreenStart, ReadsTheStoreAndShowsTheLevel) {
  testing_support::GameHarness game;
  game.Frames(1);
  // Everything must be stored before the scene opens, since the screen reads it at its start. The
  // key behind numberMagic is left out on purpose, to see the default used.
  engine::SettingsStore& store = game.Engine().settings();
  store.SetInt("LevelTarget", 12);
  // A stored 0 is a used-up booster and must stay 0, unlike a missing key, which gives the
  // default.
  store.SetInt("numberHint", 0);
  store.SetInt("numberCoin", 42);
  store.SetInt("numberHeart", 3);
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  UIBehaviours& ui = *UIBehaviours::Instance();
  EXPECT_EQ(ui.UIScore->text, "Level 12");
  EXPECT_EQ(ui.txtCoins->text, "42");
  EXPECT_EQ(ui.heart, 3);
  EXPECT_EQ(ui.numberMagic, UIBehaviours::kDefaultBooster);
  EXPECT_FALSE(ui.imageHint->gameObject().activeSelf()) << "a used-up booster shows its + button";
  EXPECT_TRUE(ui.addHint->gameObject().activeSelf());
  EXPECT_EQ(ui.txtnumberHint->text, "0");
  EXPECT_TRUE(ui.tg4->activeSelf());
  EXPECT_EQ(ui.tg1->GetComponent<engine::Image>()->sprite, UIBehaviours::TagetPicture(1, 12));
  EXPECT_FALSE(ui.tagetFull->activeSelf());
  // The full target view opens after a delay: it is hidden right after the scene opens and shown
  // by 0.6 seconds.
  game.Step(0.6f);
  EXPECT_TRUE(ui.tagetFull->activeSelf());
}

TEST(PlayScreenStart, ALevelOutsideTheLadderPlaysLevelOne) {
  // 0 and 115 lie just outside the levels 1 to 114, and -7 is well below. All three must fall back
  // to level 1, whose moves stand at index 0 of the list.
  for (int stored : {0, 115, -7}) {
    KlondikeLevel play(stored);
    EXPECT_EQ(play.ui->UIScore->text, "Level 1") << stored;
    EXPECT_EQ(play.ui->move, play.ui->listCountMove[0]) << stored;
    EXPECT_FALSE(play.ui->tg3->activeSelf()) << "level 1 has two slots";
  }
}

TEST(PlayScreenCoins, FloatingTextLeavesTheCountAlone) {
  KlondikeLevel play(5);
  UIBehaviours& ui = *play.ui;
  // Remembered first because addCoins(3) only creates the "+3" text under posTarget; the screen's
  // own count must not change with it.
  const int coins = ui.coins;
  ui.addCoins(3);
  ASSERT_EQ(ui.posTarget->transform.childCount(), 1);
  EXPECT_EQ(ui.posTarget->transform.GetChild(0).gameObject().GetComponent<engine::Text>()->text, "+3");
  EXPECT_EQ(ui.coins, coins);
}

}  // namespace
