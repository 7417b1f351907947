// Lives: the heart refill clock, the unlimited-hearts clock and the heart panel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Contains.h"
#include "core/HeartClock.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"
#include "support/GameHarness.h"

namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing_support::GameHarness;

// A Klondike scene opened on a store prepared as a test wants it.
struct LivesScene {
  // The store is filled before the scene opens, so the screen starts with these hearts. Opening is
  // a separate call so that a test can write more keys in between.
  explicit LivesScene(int hearts, testing_support::HarnessOptions options = {}) : game(options) {
    game.Frames(1);
    Store().SetInt("LevelTarget", 5);
    Store().SetInt("numberHeart", hearts);
  }
  void Open() {
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    ui = UIBehaviours::Instance();
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  // A refill period that began that long ago.
  void RefillStartedAgo(std::chrono::seconds ago, int startLife) {
    // The three keys belong together: the start of the period, the flag that says the clock is
    // running, and the minutes of the period already paid in hearts. A startLife of 15 means that
    // the first quarter's heart has been given.
    Store().SetString("timeStart", HeartClock::FormatStart(game.Clock().Now() - ago));
    Store().SetInt("hashResetTimeDailyGifl", 1);
    Store().SetInt("startLife", startLife);
  }
  std::string Countdown() const { return ui->textTimeDaily->text; }

  GameHarness game;
  // The reference turns false once its screen is destroyed, which is how the buying test sees that
  // the level was loaded again.
  engine::Ref<UIBehaviours> ui;
};

// [SECTION] Refill clock

TEST(Lives, AHeartComesBackAtTheEndOfEachQuarterHourWithItsCountdown) {
  LivesScene scene(2);
  scene.Open();
  scene.game.Frames(1);
  EXPECT_EQ(scene.Store().GetInt("hashResetTimeDailyGifl"), 1) << "the clock started below 5 hearts";
  // The text runs one second below the time left: a fresh period of 15:00 reads 14:59, and 00:00
  // is shown for the last second before the heart is paid.
  EXPECT_EQ(scene.Countdown(), "+1 Life in 14:59");
  EXPECT_TRUE(scene.ui->textTimeDaily->gameObject().activeSelf());

  scene.game.Clock().Advance(minutes(14) + seconds(59));
  scene.game.Frames(1);
  EXPECT_EQ(scene.ui->heart, 2);
  EXPECT_EQ(scene.Countdown(), "+1 Life in 00:00");

  scene.game.Clock().Advance(seconds(1));
  scene.game.Frames(1);
  EXPECT_EQ(scene.ui->heart, 3);
  EXPECT_EQ(scene.Store().GetInt("numberHeart"), 3);
  EXPECT_EQ(scene.Store().GetInt("startLife"), 15);
  EXPECT_EQ(scene.ui->txtHeart->text, "3") << "the top bar follows";

  // The period is not restarted by a payment. It is now 20:30 old and the next heart is due at
  // 30:00, so 9:30 remain and the text reads 09:29.
  scene.game.Clock().Advance(minutes(5) + seconds(30));
  scene.game.Frames(1);
  EXPECT_EQ(scene.Countdown(), "+1 Life in 09:29");
}

TEST(Lives, ALongAbsencePaysEveryQuarterHourItEarnedUpToFiveHearts) {
  struct Case {
    const char* what;
    int hearts;
    int startLife;
    std::chrono::seconds elapsed;
    int paidHearts;  // after the first step
    int paidStartLife;
  };
  // The hearts owed are the full quarters elapsed minus those startLife covers. After 50 minutes
  // with 15 paid, the quarters ending at 30 and 45 are due, so 3 hearts become 5 and startLife
  // becomes 45. From 75 minutes on, the hearts are set to 5 and startLife to 0, whatever was held
  // before.
  const Case cases[] = {
      {"two quarters unpaid", 3, 15, minutes(50), 5, 45}, {"over the cap for one frame", 4, 0, minutes(35), 6, 30},
      {"exactly 30 minutes", 0, 0, minutes(30), 2, 30},   {"exactly 45 minutes", 0, 0, minutes(45), 3, 45},
      {"exactly 60 minutes", 0, 0, minutes(60), 4, 60},   {"75 minutes refill all", 1, 0, minutes(75), 5, 0},
      {"a day away", 0, 0, minutes(24 * 60), 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LivesScene scene(c.hearts);
    // Has to come after the constructor and before Open, so that the screen's first frame already
    // finds the old period.
    scene.RefillStartedAgo(c.elapsed, c.startLife);
    scene.Open();
    scene.game.Frames(1);
    EXPECT_EQ(scene.ui->heart, c.paidHearts);
    EXPECT_EQ(scene.Store().GetInt("numberHeart"), c.paidHearts);
    EXPECT_EQ(scene.ui->startLife, c.paidStartLife);

    // The first frame only pays; the cap is applied on the second. Four hearts after 35 minutes
    // show 6 for one frame, then drop to 5 with the clock switched off. Below five hearts the
    // second frame must change nothing, or the same quarter would be paid twice.
    scene.game.Frames(1);
    if (c.paidHearts < 5) {
      EXPECT_EQ(scene.ui->heart, c.paidHearts) << "paid once";
      EXPECT_EQ(scene.Store().GetInt("hashResetTimeDailyGifl"), 1) << "the same period runs on";
      continue;
    }
    EXPECT_EQ(scene.ui->heart, 5) << "capped at 5";
    EXPECT_EQ(scene.Store().GetInt("numberHeart"), 5);
    EXPECT_EQ(scene.Store().GetInt("startLife"), 0);
    EXPECT_EQ(scene.Store().GetInt("hashResetTimeDailyGifl"), 0) << "the clock is off at full hearts";
    EXPECT_FALSE(scene.ui->textTimeDaily->gameObject().activeSelf());
  }
}

TEST(Lives, TheCountdownOfAPeriodAlreadyPartlyPaid) {
  LivesScene scene(1);
  // 53:05 have passed and 45 minutes are paid, so the next heart is due at 60:00. That leaves
  // 6:55, shown as 06:54.
  scene.RefillStartedAgo(minutes(53) + seconds(5), 45);
  scene.Open();
  scene.game.Frames(1);
  EXPECT_EQ(scene.ui->heart, 1);
  EXPECT_EQ(scene.Countdown(), "+1 Life in 06:54");
}

TEST(Lives, TheClocksRunOnTheWallClockWhileTheGameIsPaused) {
  LivesScene scene(3);
  scene.Open();
  scene.game.Frames(1);
  // A zero time scale stops game time while frames go on. The 20 minutes on the wall clock still
  // pay one heart, and Contains::Time stays exactly equal because nothing is added to it.
  scene.game.Engine().time.timeScale = 0.0f;
  const float played = Contains::Time;
  scene.game.Clock().Advance(minutes(20));
  scene.game.Step(1.0f);
  EXPECT_EQ(scene.ui->heart, 4);
  EXPECT_EQ(Contains::Time, played);
}

// [SECTION] Unlimited hearts

TEST(Lives, UnlimitedHeartsLastTwentyFourHoursFromTheirFirstStep) {
  LivesScene scene(5);
  scene.Store().SetInt("numberFull", 1);
  // A period that is held but whose flag is 0 has not begun. The first frame writes its start and
  // sets the flag, so the 24 hours count from there.
  scene.Store().SetInt("hashResetTimeDailyFull", 0);
  scene.Open();
  scene.game.Frames(1);
  EXPECT_EQ(scene.Store().GetInt("hashResetTimeDailyFull"), 1);
  EXPECT_EQ(scene.Store().GetString("timeStartFull"), HeartClock::FormatStart(scene.game.Clock().Now()));
  EXPECT_FALSE(scene.ui->btnFullHeart->interactable) << "a period held cannot be bought again";

  scene.game.Clock().Advance(std::chrono::hours(23) + minutes(59));
  scene.game.Frames(1);
  EXPECT_EQ(scene.ui->numberFull, 1);

  // The period ends at exactly 24 hours, not a second later. That frame clears numberFull on the
  // screen and in the store; the button follows one frame afterwards.
  scene.game.Clock().Advance(minutes(1));
  scene.game.Frames(1);
  EXPECT_EQ(scene.ui->numberFull, 0);
  EXPECT_EQ(scene.Store().GetInt("numberFull"), 0);
  scene.game.Frames(1);
  EXPECT_TRUE(scene.ui->btnFullHeart->interactable) << "on sale again from the next frame";
}

// [SECTION] Unreadable or future starts

TEST(Lives, AStartThatCannotBeReadOrLiesAheadRestartsItsClockNowWithALogLine) {
  struct Case {
    const char* what;
    const char* flagKey;
    const char* textKey;
    std::string text;
  };
  // This scene only supplies the time at which a harness clock starts. The rewritten start is
  // compared with it, so the test relies on every new harness beginning at that same time.
  LivesScene probe(5);
  const auto now = probe.game.Clock().Now();
  const Case cases[] = {
      {"refill, not a date", "hashResetTimeDailyGifl", "timeStart", "03/01/2026 10:00:00 AM"},
      {"refill, no such day", "hashResetTimeDailyGifl", "timeStart", "2026-02-30 10:00:00"},
      {"refill, empty", "hashResetTimeDailyGifl", "timeStart", ""},
      {"refill, clock set back", "hashResetTimeDailyGifl", "timeStart", HeartClock::FormatStart(now + minutes(90))},
      {"unlimited, not a date", "hashResetTimeDailyFull", "timeStartFull", "yesterday"},
      {"unlimited, clock set back", "hashResetTimeDailyFull", "timeStartFull",
       HeartClock::FormatStart(now + std::chrono::hours(30))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture starts before the scene exists, so a warning logged while it opens is caught
    // too.
    engine::LogCapture log;
    LivesScene scene(2);
    scene.Store().SetInt("numberFull", 1);
    scene.Store().SetInt("hashResetTimeDailyFull", 1);
    scene.Store().SetString("timeStartFull", HeartClock::FormatStart(now - minutes(10)));
    scene.RefillStartedAgo(minutes(10), 0);
    // Both clocks first get a readable start ten minutes ago, then this line spoils one of them.
    // It must stay last, or the valid text would overwrite the bad one. The other clock is too
    // young to pay a heart or to end its period, so hearts and numberFull should not move.
    scene.Store().SetString(c.textKey, c.text);
    scene.Open();
    scene.game.Frames(2);
    EXPECT_TRUE(log.Contains("starts again now", engine::LogLevel::Warning));
    EXPECT_EQ(scene.Store().GetString(c.textKey), HeartClock::FormatStart(now));
    EXPECT_EQ(scene.Store().GetInt(c.flagKey), 1);
    EXPECT_EQ(scene.ui->heart, 2) << "nothing paid for a clock that could not be read";
    EXPECT_EQ(scene.ui->numberFull, 1);
    EXPECT_EQ(log.ContainsError("exception"), false);
  }
}

// [SECTION] Store writes

TEST(Lives, AFrameThatChangesNothingWritesNothing) {
  // Five hearts keep the refill clock off and three keep it running, so both idle states are
  // covered.
  for (const int hearts : {5, 3}) {
    // Declared before the scene, so the directory is removed only after the scene that uses it has
    // been destroyed.
    testing_support::TempDir data;
    testing_support::HarnessOptions options;
    options.dataDir = data.Path();
    LivesScene scene(hearts, options);
    scene.Open();
    scene.game.Frames(2);
    // The count is taken after two frames because the first one may start the clock and write its
    // keys. The three minutes that follow change the countdown text but complete no quarter, so
    // nothing needs storing.
    const long writes = scene.Store().WriteCount();
    scene.game.Clock().Advance(minutes(3));
    scene.game.Frames(120);
    EXPECT_EQ(scene.Store().WriteCount(), writes) << hearts << " hearts";
  }
}

// [SECTION] Heart panel

// A level whose start was refused for want of hearts: the heart panel is up.
void OpenHeartPanel(LivesScene& scene, int coins) {
  scene.Store().SetInt("numberCoin", coins);
  scene.Open();
  scene.game.Step(1.0f);
  // With no hearts the start is refused and the panel opens instead, so callers need a scene made
  // with 0 hearts.
  ASSERT_TRUE(scene.game.Press("StartGame"));
  ASSERT_TRUE(scene.ui->panelAddHeart->activeSelf());
}

TEST(Lives, BuyingHeartsPaysOnceAndRestartsTheLevelOrOffersAVideo) {
  struct Case {
    const char* button;
    int coins;
    bool bought;
    int coinsLeft;
    int numberFull;
  };
  // The amounts sit around the prices: 44 coins are one short of the 45 for hearts, and 124 one
  // short of the 125 for unlimited hearts, where 130 leaves 5. Both purchases also fill the hearts
  // to 5.
  const Case cases[] = {
      {"AddHeart", 44, false, 44, 0},
      {"AddHeart", 45, true, 0, 0},
      {"Buy", 124, false, 124, 0},
      {"Buy", 130, true, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins");
    LivesScene scene(0);
    OpenHeartPanel(scene, c.coins);
    // Keeps hold of the screen that was up before the purchase, so that its destruction can be
    // checked; the new screen has to be fetched through Instance.
    engine::Ref<UIBehaviours> screen = scene.ui;
    ASSERT_TRUE(scene.game.Press(c.button));
    EXPECT_EQ(scene.Store().GetInt("numberCoin"), c.coinsLeft);
    EXPECT_EQ(scene.Store().GetInt("numberHeart"), c.bought ? 5 : 0);
    EXPECT_EQ(scene.Store().GetInt("numberFull"), c.numberFull);
    if (!c.bought) {
      EXPECT_TRUE(screen->panelAddHeart->activeSelf());
      EXPECT_FALSE(screen->buyHeartPanelHeart->activeSelf());
      EXPECT_TRUE(screen->watchPanelHeart->activeSelf()) << "the panel offers a video for coins";
      ASSERT_TRUE(scene.game.Press("No"));
      EXPECT_TRUE(screen->buyHeartPanelHeart->activeSelf());
      EXPECT_FALSE(screen->watchPanelHeart->activeSelf());
      continue;
    }
    EXPECT_FALSE(screen) << "the level was loaded again";
    ASSERT_TRUE(UIBehaviours::Instance());
    EXPECT_EQ(UIBehaviours::Instance()->heart, 5);
    if (c.numberFull == 1) {
      // Buying leaves the period unstarted; the new screen's first frame writes its start.
      scene.game.Frames(1);
      EXPECT_EQ(scene.Store().GetString("timeStartFull"), HeartClock::FormatStart(scene.game.Clock().Now()))
          << "the new period starts now";
    }
  }
}

TEST(Lives, AVideoWithoutAnyReadyShowsItsNoticeAndPaysNothing) {
  struct Case {
    const char* button;
    // A pointer to member lets each case name the label its button should show, and it is applied
    // to whichever screen is open.
    engine::Ref<engine::Text> UIBehaviours::*notice;
  };
  for (const Case c : {Case{"Watch", &UIBehaviours::txtNotifyHeart}, Case{"Watch1", &UIBehaviours::txtNotifyCoins1}}) {
    LivesScene scene(0);
    OpenHeartPanel(scene, 10);
    // Watch1 belongs to the offer that appears after a refused purchase, so the test first tries
    // to buy with 10 coins, which is too few.
    if (std::string(c.button) == "Watch1") {
      ASSERT_TRUE(scene.game.Press("AddHeart"));
    }
    ASSERT_TRUE(scene.game.Press(c.button));
    EXPECT_TRUE(((*scene.ui).*c.notice)->gameObject().activeSelf()) << c.button;
    EXPECT_EQ(scene.Store().GetInt("numberHeart"), 0);
    EXPECT_EQ(scene.Store().GetInt("numberCoin"), 10);
    EXPECT_TRUE(scene.ui->panelAddHeart->activeSelf());
  }
}

TEST(Lives, CancelShowsTheLostPanelOnlyForALostLevel) {
  for (const bool lost : {false, true}) {
    LivesScene scene(0);
    OpenHeartPanel(scene, 0);
    // Sets the lost state directly instead of playing a level out. Cancel closes the panel either
    // way, but only a lost level goes on to request the lost dialog, and it does so once.
    scene.ui->gameOver = lost;
    ASSERT_TRUE(scene.game.Press("Cancel"));
    EXPECT_FALSE(scene.ui->panelAddHeart->activeSelf());
    EXPECT_EQ(scene.ui->countGameOver, lost ? 2 : 0);
    EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, lost ? 1 : 0);
    EXPECT_EQ(scene.Store().GetInt("numberHeart"), 0);
  }
}

TEST(Lives, FullHeartsLeaveNothingToBuyOrWatch) {
  LivesScene scene(5);
  scene.Open();
  scene.game.Frames(1);
  EXPECT_FALSE(scene.ui->btnbuyCoin->interactable);
  EXPECT_FALSE(scene.ui->btnWatch->interactable);
  // Only the screen's own count changes here. The buttons follow it on the next frame, so they are
  // set again while the screen runs and not just when it opens.
  scene.ui->heart = 4;
  scene.game.Frames(1);
  EXPECT_TRUE(scene.ui->btnbuyCoin->interactable);
  EXPECT_TRUE(scene.ui->btnWatch->interactable);
}

}  // namespace
