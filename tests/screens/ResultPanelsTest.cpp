// The result panels as a player meets them: the Klondike level-win panel with its stars, level
// unlock, coins and exits; the out-of-moves dialog through its stages in one play; the Spider
// win dialog. The level's end is set up on the real play screen (bar fill, coins picked up,
// the won or out-of-moves flags), then the panel is shown the way the game shows it.
#include <gtest/gtest.h>

#include <string>

#include "core/SoundSystems.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/ResultPanels.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "screens/GameOver.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// The fixture puts one play screen into the state a level ends in and then shows the panel or
// dialog. The store lives as long as the fixture, so tests that call Open in a loop must set again
// the keys their cases depend on.
class ResultPanels : public ::testing::Test {
 protected:
  // Makes the played level also the highest open one, and does so before the scene loads, because
  // the screen reads its level from the store. A test that wants an older level replayed
  // overwrites Level afterwards.
  void Open(int level, Enums::GameScenes variant = Enums::GameScenes::Klondike) {
    game.Frames(1);
    Store().SetInt("LevelTarget", level);
    Store().SetInt("Level", level);
    game.OpenPlayScene(variant);
    game.Step(0.2f);
    // Fetched again on each opening, as the previous screen went with its scene.
    ui = UIBehaviours::Instance().Get();
    auto dialogs = DialogSystem::Instance();
    // Templates are filled in just where the scene left them without a build function, so those
    // already in place are kept.
    if (!dialogs->templateGameOver.build) dialogs->templateGameOver = scenes::GameOverDialogTemplate();
    if (!dialogs->templateWining.build) dialogs->templateWining = scenes::WinDialogTemplate();
  }

  engine::SettingsStore& Store() { return game.Engine().settings(); }

  // The moment the win sequence opens the panel: the level won with the bar at this fill.
  GameOver& WinLevel(float fill, int coinsPickedUp = 0) {
    // Fill, coins and the won flag must be set before the panel is activated: the panel reads them
    // as it becomes active, and later changes would come too late for its stars and coin text. The
    // returned reference lasts as long as this play scene.
    ui->sliderTaget->fillAmount = fill;
    ui->score1 = coinsPickedUp;
    ui->gameWin = true;
    ui->panelWin->SetActive(true);
    return *ui->panelWin->GetComponent<GameOver>();
  }

  // The moves used up and the play screen's request for the dialog served.
  DialogWining& RunOutOfMoves() {
    // Which stage appears depends on countGameOver as it stands at the call: 0 gives the offer of
    // moves, 1 or more the lost panel. The half second lets the dialog be built and come in before
    // it is dereferenced.
    ui->move = 0;
    ui->gameOver = true;
    DialogSystem::Instance()->ShowDialogGameOver();
    game.Step(0.5f);
    return *DialogSystem::Instance()->dialogGameOver;
  }

  // An empty handle counts as not shown, and an object under a hidden parent does too, since the
  // whole hierarchy is asked.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& component) {
    return component && component->gameObject().activeInHierarchy();
  }
  // Counts the stars by their scale on screen, independently of the panel's own StarsShown, so
  // that the two can be checked against each other. A star halfway through coming in counts once
  // it is past half size.
  static int StarsOnScreen(const ResultPanel& panel) {
    int shown = 0;
    for (const auto& star : panel.starOn) shown += star->transform().localScale.x > 0.5f ? 1 : 0;
    return shown;
  }
  std::string MusicNow() {
    auto sounds = SoundSystems::Instance();
    // Any missing link gives an empty name, so a check for a certain piece fails cleanly and does
    // not dereference nothing.
    return sounds && sounds->MusicPlayer && sounds->MusicPlayer->clip ? sounds->MusicPlayer->clip->name : "";
  }

  GameHarness game;
  // Not owned: it points into the loaded play scene and dangles once that scene is replaced.
  UIBehaviours* ui = nullptr;
};

// [SECTION] Level-win panel

TEST_F(ResultPanels, StarsFollowTheBarAndTheBestCountIsKept) {
  struct Case {
    float fill;
    int storedBefore;
    int stars;
    int storedAfter;
  };
  // The stars change at fills of 0.26, 0.5 and 0.9, each tested with a value just below it. The
  // stored count is the larger of old and new: a fill of 0.8999 earns 2 but leaves a stored 3.
  const Case cases[] = {
      {0.2599f, 0, 0, 0}, {0.26f, 0, 1, 1}, {0.4999f, 0, 1, 1}, {0.5f, 1, 2, 2},
      {0.8999f, 3, 2, 3}, {0.9f, 2, 3, 3},  {1.0f, 0, 3, 3},    {0.5f, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << ", stored " << c.storedBefore);
    Open(9);
    // Written after Open and before the win, because the panel compares with the stored count when
    // it appears. It also overwrites what the previous case left for level 9.
    Store().SetInt("listStar9", c.storedBefore);
    GameOver& panel = WinLevel(c.fill);
    // Stars come in one by one; the exits only after the last.
    if (c.stars > 0) {
      EXPECT_FALSE(Shown(panel.btnNext));
    }
    // Two and a half seconds are enough for three stars to come in and the exits to follow.
    game.Step(2.5f);
    EXPECT_EQ(panel.StarsShown(), c.stars);
    EXPECT_EQ(StarsOnScreen(panel), c.stars);
    const int barStars = ui->countStar1 + ui->countStar2 + ui->countStar3;
    EXPECT_EQ(panel.StarsShown(), ResultPanel::StarsOf(ui->sliderTaget->fillAmount));
    if (barStars > 0) {
      EXPECT_EQ(panel.StarsShown(), barStars) << "the panel agrees with the bar";
    }
    EXPECT_EQ(Store().GetInt("listStar9", 0), c.storedAfter);
    EXPECT_TRUE(Shown(panel.btnNext) && Shown(panel.btnRelay) && Shown(panel.btnMenu));
  }
}

TEST_F(ResultPanels, WithoutStarsTheExitsShowAtOnce) {
  Open(4);
  // A fill of 0.1 is below the first star's 0.26. No time passes before the check, so there is no
  // star to wait for.
  GameOver& panel = WinLevel(0.1f);
  EXPECT_TRUE(Shown(panel.btnNext) && Shown(panel.btnRelay) && Shown(panel.btnMenu));
  EXPECT_EQ(StarsOnScreen(panel), 0);
}

TEST_F(ResultPanels, WinningTheFrontLevelOpensTheNextOne) {
  struct Case {
    int played;
    int level;
    int levelAfter;
  };
  // Winning an older level, 5 with Level at 7, leaves the progress alone. Winning 114 stores 115,
  // a value one past the last level.
  for (const Case c : {Case{7, 7, 8}, Case{5, 7, 7}, Case{114, 114, 115}}) {
    SCOPED_TRACE(testing::Message() << "played " << c.played << " with Level " << c.level);
    Open(c.played);
    Store().SetInt("Level", c.level);
    GameOver& panel = WinLevel(0.6f);
    EXPECT_EQ(panel.levelTarget, c.played);
    EXPECT_EQ(Store().GetInt("Level", 0), c.levelAfter);
  }
}

TEST_F(ResultPanels, NextPlaysTheLevelAfterTheOneWonOnceEvenPressedTwice) {
  Open(7);
  Store().SetInt("countRun", 2);
  GameOver& panel = WinLevel(0.95f);
  game.Step(2.5f);
  // A handle, not the address: the reloaded screen may be built where the old one lay.
  const engine::Ref<UIBehaviours> played = UIBehaviours::Instance();
  panel.Next();
  // A second press acted on would count the run twice and leave countRun at 4.
  panel.Next();
  EXPECT_EQ(Store().GetInt("LevelTarget", 0), 8);
  EXPECT_EQ(Store().GetInt("Level", 0), 8);
  EXPECT_EQ(Store().GetInt("countRun", 0), 3);
  game.Step(0.5f);
  EXPECT_EQ(game.Scene(), "KlondikeSolitaire");
  EXPECT_FALSE(played) << "the play scene was loaded again";
  EXPECT_TRUE(UIBehaviours::Instance());
  EXPECT_EQ(UIBehaviours::Level(), 8);
}

TEST_F(ResultPanels, NextAfterTheLastLevelPlaysItAgainAndAStoppedRatingCounterStaysStopped) {
  Open(114);
  // A negative counter stands for stopped and must not be counted up by Next.
  Store().SetInt("countRun", -10);
  WinLevel(0.3f);
  game.Step(1.0f);
  ASSERT_TRUE(game.Press("Next"));
  // The target is held at the last level although Level has moved on to 115, which has no level to
  // play.
  EXPECT_EQ(Store().GetInt("LevelTarget", 0), 114);
  EXPECT_EQ(Store().GetInt("Level", 0), 115);
  EXPECT_EQ(Store().GetInt("countRun", 0), -10);
}

TEST_F(ResultPanels, CoinIconMovesAlongWithTheSizeOfTheCount) {
  struct Case {
    int coins;
    float x;
  };
  Open(3);
  GameOver& first = WinLevel(0.0f, 0);
  const float built = first.coin->transform().localPosition.x;
  // The panel sets itself up when it is activated, so it has to be hidden before the next count
  // can be shown.
  ui->panelWin->SetActive(false);
  // The icon stands at 39 for up to two digits, at 102 for three and at 166 for four or more, so
  // five digits move it no further.
  for (const Case c : {Case{99, 39.0f}, Case{100, 102.0f}, Case{999, 102.0f}, Case{1000, 166.0f}, Case{9999, 166.0f},
                       Case{10000, 166.0f}}) {
    GameOver& panel = WinLevel(0.0f, c.coins);
    EXPECT_EQ(panel.txtCoin->text, std::to_string(c.coins));
    EXPECT_FLOAT_EQ(panel.coin->transform().localPosition.x, c.x) << c.coins;
    ui->panelWin->SetActive(false);
  }
  EXPECT_FLOAT_EQ(built, 39.0f);
}

TEST_F(ResultPanels, X2DoublesTheShownCoinsOnceAndPaysTwiceThemOnTop) {
  Open(3);
  // The 12 coins are already in the player's total before the panel opens; score1 is merely what
  // the panel shows as earned.
  ui->coins = 12;  // picked up one by one during the level
  GameOver& panel = WinLevel(0.5f, 12);
  ASSERT_TRUE(Shown(panel.buttonX2));
  panel.btnX2Coin();
  EXPECT_TRUE(Shown(panel.panelx2));
  EXPECT_FALSE(Shown(panel.panelwin));
  panel.watchVideox2();
  // The second call must change nothing. The first shows 2 x 12 = 24 and adds those 24 to the 12
  // already paid, which makes 36; paying again would make more.
  panel.watchVideox2();
  EXPECT_EQ(panel.txtCoin->text, "24");
  EXPECT_EQ(ui->coins, 36);
  EXPECT_EQ(Store().GetInt("numberCoin", 0), 36);
  EXPECT_FALSE(Shown(panel.buttonX2));
  EXPECT_TRUE(Shown(panel.panelwin));
}

TEST_F(ResultPanels, TheX2ButtonIsHiddenWithNoCoinsToDouble) {
  Open(3);
  GameOver& panel = WinLevel(0.5f, 0);
  EXPECT_FALSE(Shown(panel.buttonX2));
  // The handler is called directly, past the hidden button, and still has nothing to pay.
  panel.watchVideox2();
  EXPECT_EQ(ui->coins, 0);
}

TEST_F(ResultPanels, AWatchWithNoVideoReadyShowsTheNoticeAndPaysNothing) {
  Open(3);
  ui->coins = 7;
  GameOver& panel = WinLevel(0.5f, 7);
  ASSERT_TRUE(game.Press("buttonX2"));
  // The press asks for a video and finds none. This differs from calling watchVideox2, which is
  // what runs when a video has been completed.
  ASSERT_TRUE(game.Press("WatchX2"));
  EXPECT_TRUE(Shown(panel.txtNotify));
  EXPECT_EQ(panel.txtCoin->text, "7");
  EXPECT_EQ(ui->coins, 7);
  game.Step(1.5f);
  EXPECT_FALSE(Shown(panel.txtNotify)) << "the notice goes away by itself";
}

TEST_F(ResultPanels, BackingOutOfTheX2OfferShowsOnlyTheStarsEarned) {
  Open(3);
  GameOver& panel = WinLevel(0.6f, 5);  // two stars
  game.Step(1.1f);                      // the first has come in
  ASSERT_EQ(panel.StarsShown(), 1);
  panel.btnX2Coin();
  panel.btnCancel();
  // Coming back from the offer must not show the second star early: it still has its own moment to
  // come.
  EXPECT_EQ(StarsOnScreen(panel), 1);
  game.Step(1.5f);
  EXPECT_EQ(StarsOnScreen(panel), 2) << "the second still comes in after the offer";
  // Once both stars are in, another trip through the offer must neither lose one nor add the
  // third.
  panel.btnX2Coin();
  panel.btnCancel();
  EXPECT_EQ(StarsOnScreen(panel), 2);
}

TEST_F(ResultPanels, ReplayWithoutHeartsOffersHeartsAndLeavesThePanelUsable) {
  Open(3);
  GameOver& panel = WinLevel(0.1f);
  ui->heart = 0;
  ASSERT_TRUE(game.Press("Replay"));
  EXPECT_TRUE(Shown(ui->panelAddHeart));
  EXPECT_TRUE(panel.IsReadyToPress) << "closing the heart panel must not strand the player";
  // The same screen is still in place, so the refused replay did not reload the scene.
  EXPECT_EQ(UIBehaviours::Instance().Get(), ui);
}

TEST_F(ResultPanels, HidingThePanelResetsItForTheNextShowing) {
  Open(3);
  GameOver& panel = WinLevel(1.0f, 3);
  game.Step(2.5f);
  // Taking the doubling hides its button, which gives the reset something to undo.
  panel.watchVideox2();
  ui->panelWin->SetActive(false);
  EXPECT_EQ(StarsOnScreen(panel), 0);
  // The panel itself is hidden here, so the object's own flag is asked; in the hierarchy
  // everything below the panel would read as off.
  EXPECT_TRUE(panel.buttonX2->activeSelf());
  EXPECT_FALSE(panel.btnNext->gameObject().activeSelf());
  // The animators' flags have to drop along with the scales, since the next showing may earn fewer
  // stars.
  for (const auto& star : panel.starOn)
    EXPECT_FALSE(star->gameObject().GetComponent<engine::Animator>()->GetBool("On"));
}

// [SECTION] Out-of-moves dialog

TEST_F(ResultPanels, FirstOutOfMovesOffersTenMovesForFiveCoinsAndRefusesWithoutThem) {
  Open(2);
  // One coin short of the price of five. The press must leave coins, moves and the offer as they
  // are.
  ui->coins = 4;
  DialogWining& dialog = RunOutOfMoves();
  // Showing the dialog raises the count, and this makes the next time out of moves in the same
  // play the lost panel.
  EXPECT_EQ(ui->countGameOver, 1);
  EXPECT_TRUE(Shown(dialog.panelwin));
  EXPECT_FALSE(Shown(dialog.panelOver));
  ASSERT_TRUE(game.Press("BuyMoves"));
  EXPECT_EQ(ui->coins, 4);
  EXPECT_EQ(ui->move, 0);
  EXPECT_EQ(dialog.dialogState, Enums::DialogState::Appear) << "the offer stays";
  // Told as the booster panel tells it, for a moment.
  ASSERT_TRUE(dialog.txtNotEnoughCoins);
  EXPECT_TRUE(Shown(dialog.txtNotEnoughCoins));
  EXPECT_EQ(dialog.txtNotEnoughCoins->text, "Not enough coins");
  game.Step(1.5f);
  EXPECT_FALSE(dialog.txtNotEnoughCoins->gameObject().activeSelf());

  ui->coins = 5;
  ASSERT_TRUE(game.Press("BuyMoves"));
  EXPECT_EQ(ui->coins, 0);
  EXPECT_EQ(Store().GetInt("numberCoin", -1), 0);
  EXPECT_EQ(ui->move, 10);
  EXPECT_EQ(ui->UIMove->text, "Move: 10");
  // The flag has to fall with the new moves, or the play would still count as over.
  EXPECT_FALSE(ui->gameOver);
  game.Step(0.5f);
  EXPECT_FALSE(dialog.gameObject().activeSelf()) << "the dialog closed";
  EXPECT_FALSE(DialogSystem::Instance()->CurrentDialog);
}

TEST_F(ResultPanels, SecondOutOfMovesIsTheLostPanelWithTheLosingMusicAndAHeartTaken) {
  struct Case {
    int unlimited;
    int hearts;
    int heartsAfter;
  };
  // With unlimited hearts a loss takes none, and with none left the count stays at 0 and does not
  // go negative.
  for (const Case c : {Case{0, 5, 4}, Case{1, 5, 5}, Case{0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "unlimited " << c.unlimited << ", hearts " << c.hearts);
    Open(2);
    // The screen has already read its values, so the live fields are set directly and the stored
    // hearts are brought into line with them.
    ui->numberFull = c.unlimited;
    ui->heart = c.hearts;
    Store().SetInt("numberHeart", c.hearts);
    ui->coins = 5;
    RunOutOfMoves();
    // Buying the moves carries the same play on, and the second time out of moves is reached as in
    // a real game, without setting countGameOver by hand.
    ASSERT_TRUE(game.Press("BuyMoves"));
    game.Step(0.5f);
    DialogWining& dialog = RunOutOfMoves();
    game.Step(1.5f);
    EXPECT_TRUE(Shown(dialog.panelOver));
    EXPECT_FALSE(Shown(dialog.panelwin));
    EXPECT_TRUE(Shown(dialog.btnRelay) && Shown(dialog.btnMenu));
    EXPECT_EQ(MusicNow(), "LoseMusic");
    EXPECT_EQ(ui->heart, c.heartsAfter);
    EXPECT_EQ(Store().GetInt("numberHeart", c.hearts), c.heartsAfter);
  }
}

TEST_F(ResultPanels, TheLostPanelShownAgainFromTheHeartPanelTakesNothing) {
  Open(2);
  ui->heart = 3;
  // At 2 the loss has been paid for already: the lost panel shows, but no further heart goes.
  ui->countGameOver = 2;
  DialogWining& dialog = RunOutOfMoves();
  EXPECT_TRUE(Shown(dialog.panelOver));
  EXPECT_EQ(ui->heart, 3);
}

TEST_F(ResultPanels, ReplayOfALostLevelWithoutHeartsGoesBackToTheLostPanelOnCancel) {
  Open(2);
  ui->heart = 1;
  ui->countGameOver = 1;
  DialogWining& dialog = RunOutOfMoves();
  // The one heart went with the loss, so the replay has none to use and has to offer hearts.
  ASSERT_EQ(ui->heart, 0);
  ASSERT_TRUE(game.Press("Replay"));
  game.Step(0.5f);
  ASSERT_TRUE(Shown(ui->panelAddHeart));
  EXPECT_FALSE(dialog.gameObject().activeSelf());
  ASSERT_TRUE(game.Press("Cancel"));
  game.Step(0.5f);
  EXPECT_TRUE(Shown(dialog.panelOver));
  EXPECT_TRUE(Shown(dialog.btnMenu));
  // Cancel brings the lost panel back as a repeat showing, with nothing more to take.
  EXPECT_EQ(ui->heart, 0);
}

TEST_F(ResultPanels, TurningTheOfferDownLosesTheLevelOnceAndLeavesAWayOn) {
  Open(2);
  ui->heart = 5;
  DialogWining& dialog = RunOutOfMoves();
  // Refusing the offer turns the same dialog into the lost panel at once, and the heart is taken
  // at that moment: 5 becomes 4.
  ASSERT_TRUE(game.Press("CloseOffer"));
  EXPECT_TRUE(Shown(dialog.panelOver));
  EXPECT_EQ(ui->heart, 4);
  // Escape turns down an offer, but on the lost panel it is ignored. Closing there would leave the
  // player on a finished level with no exit in front of them.
  dialog.OnTouchEscape();
  EXPECT_EQ(dialog.dialogState, Enums::DialogState::Appear) << "the lost panel waits for an exit";
  EXPECT_EQ(ui->heart, 4);
  // A lost level shown again loses nothing more.
  dialog.Close();
  game.Step(0.5f);
  DialogSystem::Instance()->ShowDialogGameOver();
  game.Step(0.5f);
  EXPECT_TRUE(Shown(dialog.panelOver));
  EXPECT_EQ(ui->heart, 4);
}

TEST_F(ResultPanels, TheMovesVideoWithNoVideoReadyShowsTheNoticeAndAddsNothing) {
  Open(2);
  DialogWining& dialog = RunOutOfMoves();
  ASSERT_TRUE(game.Press("WatchMoves"));
  EXPECT_TRUE(Shown(dialog.txtNotify));
  EXPECT_EQ(ui->move, 0);
  EXPECT_TRUE(ui->gameOver);
  // Called directly, as no video can complete in the test. The first call gives ten moves and uses
  // up the offer, so the second finds nothing to pay for.
  dialog.watchVideoAddMove();  // a video that did complete pays the moves
  EXPECT_EQ(ui->move, 10);
  dialog.watchVideoAddMove();  // once: the offer has gone
  EXPECT_EQ(ui->move, 10);
}

TEST_F(ResultPanels, LostPanelExitsActOnce) {
  Open(2);
  Store().SetInt("countRun", 0);
  ui->countGameOver = 1;
  DialogWining& dialog = RunOutOfMoves();
  dialog.Menu();
  // Menu has already taken the dialog's one press, so Replay must be ignored.
  dialog.Replay();
  EXPECT_FALSE(dialog.IsReadyToPress);
  EXPECT_EQ(Store().GetInt("LevelTarget", 0), 2);
}

// [SECTION] Spider and TriPeaks win dialog

TEST_F(ResultPanels, ASpiderWinIsAWinEvenAfterTheOutOfMovesDialog) {
  // The win dialog is of the same class as the out-of-moves one, which picks its stage by
  // countGameOver. A win must ignore that count, with no lost panel, no heart taken and no change
  // of music.
  for (const int count : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "countGameOver " << count);
    Open(6, Enums::GameScenes::Spider);
    // The new-game question of the starting phase goes first.
    game.Step(1.0f);
    // An open dialog would stand in the way of the win dialog, so it is closed and given a second
    // to go.
    if (auto current = DialogSystem::Instance()->CurrentDialog) current->Close();
    game.Step(1.0f);
    Store().SetInt("countRun", 0);
    ui->countGameOver = count;
    ui->heart = 5;
    const std::string musicBefore = MusicNow();
    DialogSystem::Instance()->ShowDialogWining();
    game.Step(1.5f);
    DialogWining& dialog = *DialogSystem::Instance()->dialogWining;
    EXPECT_TRUE(Shown(dialog.panelwin));
    EXPECT_FALSE(Shown(dialog.buttonX2));
    EXPECT_TRUE(Shown(dialog.btnNext) && Shown(dialog.btnMenu));
    EXPECT_EQ(dialog.StarsShown(), 0);
    EXPECT_EQ(ui->heart, 5);
    EXPECT_EQ(MusicNow(), musicBefore);
    EXPECT_EQ(Store().GetInt("Level", 0), 6) << "a Spider win opens no Klondike level";
    dialog.Next();
    // The second press changes nothing: countRun goes from 0 to 1 once, and the target stays at
    // the 6 it was opened with.
    dialog.Next();
    EXPECT_EQ(Store().GetInt("LevelTarget", 0), 6) << "never back to level 1, nor on";
    EXPECT_EQ(Store().GetInt("countRun", 0), 1);
    game.Step(0.5f);
    EXPECT_EQ(game.Scene(), "SpiderSolitaire");
  }
}

TEST_F(ResultPanels, ARatedWinInTheDialogStopsOpeningLevelsAtTheLastOne) {
  Open(114);
  ui->gameWin = true;
  ui->sliderTaget->fillAmount = 0.95f;
  DialogSystem::Instance()->ShowDialogWining();
  game.Step(2.5f);
  DialogWining& dialog = *DialogSystem::Instance()->dialogWining;
  EXPECT_EQ(dialog.StarsShown(), 3);
  // Unlike the level-win panel, which stores 115 here, the dialog leaves Level at 114.
  EXPECT_EQ(Store().GetInt("Level", 0), 114);
  dialog.Next();
  EXPECT_EQ(Store().GetInt("LevelTarget", 0), 114);
}

}  // namespace
