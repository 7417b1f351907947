// The reward table from the player's side: each of the eight places that offer a video, reached
// the way a player reaches it, asks with its own button. Watched to the end, the video pays that
// place's reward once and logs its event; with no source ready the place's own notice shows and
// nothing is paid. Also: codes outside the table, the x2 paid to the panel that asked, and a
// place that is gone by the time its video ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "ads/sdk/RewardedVideo.h"
#include "ads/sdk/SocialSdk.h"
#include "ads/sdk/VideoPanel.h"
#include "core/GameManager.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/ResultPanels.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "screens/GameOver.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"
#include "support/Pictures.h"

namespace {

using ads::sdk::SocialSdk;
using ads::sdk::VideoPanel;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

constexpr float kVideoSeconds = 1.0f;

struct Play {
  Play() : reset((SocialSdk::ResetForTests(), 0)), game(HarnessOptions{.dataDir = {}, .seed = 11}) {
    game.Frames(2);
    Store().SetInt(ads::sdk::keys::kPrimaryLoadSeconds, 0);
    Store().SetInt(ads::sdk::keys::kVideoSeconds, static_cast<int>(kVideoSeconds));
    Store().SetString(ads::sdk::keys::kVideoOutcome, "watch");
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  int Stored(const char* key, int fallback = -1) { return Store().GetInt(key, fallback); }
  UIBehaviours& Ui() { return *UIBehaviours::Instance(); }
  UIMenus& Menu() { return *UIMenus::instance; }
  // Fills the primary source: a placement id, a load, two frames. A failed ASSERT leaves just this
  // helper, not the test that called it, which goes on to its own checks.
  void PrimaryReady() {
    FBRewardVideo::instance->idFBReward = "placement-1";
    FBRewardVideo::instance->LoadRewardedVideo();
    game.Frames(2);
    ASSERT_TRUE(FBRewardVideo::instance->isLoaded);
  }

  void OpenMenu() {
    game.OpenScene("Menus");
    game.Frames(1);
  }
  // Both level keys are written before the play scene opens, so that they are in place when it
  // starts. The dialog templates are filled in when they have no build function yet, as the
  // game-over and win dialogs are shown later.
  void OpenLevel(int level) {
    Store().SetInt("LevelTarget", level);
    Store().SetInt("Level", level);
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    auto dialogs = DialogSystem::Instance();
    if (!dialogs->templateGameOver.build) dialogs->templateGameOver = scenes::GameOverDialogTemplate();
    if (!dialogs->templateWining.build) dialogs->templateWining = scenes::WinDialogTemplate();
    game.Step(1.0f);
  }
  void DealLevel(int level) {
    OpenLevel(level);
    ASSERT_TRUE(game.Press("StartGame"));
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
    game.Step(0.6f);
  }
  // Out of hearts: the level's start opens the heart panel.
  void OpenHeartPanel(int coins) {
    Store().SetInt("numberHeart", 0);
    Store().SetInt("numberCoin", coins);
    OpenLevel(5);
    ASSERT_TRUE(game.Press("StartGame"));
    ASSERT_TRUE(Ui().panelAddHeart->activeSelf());
  }
  // Sets up the state of a won level by hand instead of playing it out. The coin count goes to the
  // live field, the store and score1, all before the panel is activated. The returned reference
  // points into the play scene and is good as long as that scene stands.
  GameOver& WinLevel(int coins) {
    DealLevel(3);
    Ui().coins = coins;
    Store().SetInt("numberCoin", coins);
    Ui().sliderTaget->fillAmount = 0.5f;
    Ui().score1 = coins;
    Ui().gameWin = true;
    Ui().panelWin->SetActive(true);
    game.Step(0.5f);
    return *Ui().panelWin->GetComponent<GameOver>();
  }
  // Sets the move counter to 0 and raises gameOver by hand, then shows the dialog. Starting from 0
  // makes the reward plain: 10 moves once it is paid, still 0 if not.
  DialogWining& RunOutOfMoves() {
    DealLevel(2);
    Ui().move = 0;
    Ui().gameOver = true;
    DialogSystem::Instance()->ShowDialogGameOver();
    game.Step(0.5f);
    return *DialogSystem::Instance()->dialogGameOver;
  }
  // Counts whole-name matches. Codes 1, 3, 5 and 8 share WatchVideoFreeCoins, and 2 and 4 share
  // WatchVideoHeart, so the count alone can't tell which place was paid; the code in PaidRewards
  // does that.
  static int Logged(const std::string& name) {
    const auto& events = SocialSdk::LoggedEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
  // An unset reference counts as not shown, and so does a notice whose own switch is on but whose
  // panel is closed, as the whole hierarchy has to be active.
  static bool Shown(const engine::Ref<engine::Text>& text) { return text && text->gameObject().activeInHierarchy(); }

  int reset;
  GameHarness game;
  engine::Ref<engine::Component> asker;  // the panel of code 7
};

// One row holds what both table tests need. Its functions take the game as an argument and capture
// nothing, so a row can be used again with a fresh Play.
struct Place {
  int code;
  const char* button;  // the place's watch button, pressed once the place is open
  std::function<void(Play&)> open;
  std::function<bool(Play&)> noticeShown;
  std::function<void(Play&, bool paid)> expect;  // the payment made, or nothing changed
  const char* event;
};

// Built on the first call and shared afterwards. The order matters: the picture test picks rows by
// index, where [2] is code 3 and [4] is code 5, so a row inserted earlier would change what it
// shoots.
const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {1, "WatchCoins",
       [](Play& r) {
         // The known start lets one expected number prove a single payment: 10 plus 5 is 15, while
         // a second payment would give 20.
         r.Store().SetInt("numberCoin", 10);
         r.OpenMenu();
         ASSERT_TRUE(r.game.Press("Coin"));
       },
       [](Play& r) { return Play::Shown(r.Menu().txtNotifyCoins); },
       [](Play& r, bool paid) { EXPECT_EQ(r.Stored("numberCoin"), paid ? 15 : 10); }, "WatchVideoFreeCoins"},
      {2, "WatchHeart",
       [](Play& r) {
         r.Store().SetInt("numberHeart", 2);
         r.OpenMenu();
         ASSERT_TRUE(r.game.Press("Heart"));
       },
       [](Play& r) { return Play::Shown(r.Menu().txtNotifyHeart); },
       [](Play& r, bool paid) { EXPECT_EQ(r.Stored("numberHeart"), paid ? 3 : 2); }, "WatchVideoHeart"},
      {3, "Watch",
       [](Play& r) {
         r.Store().SetInt("numberCoin", 3);
         r.DealLevel(1);
         r.Ui().coins = 3;
         r.Ui().numberHint = 0;
         r.Ui().showHint();
         ASSERT_TRUE(r.game.Press("Add3"));
         ASSERT_TRUE(r.game.Press("Buy"));  // too few coins: the video offer
       },
       [](Play& r) { return Play::Shown(r.Ui().txtNotifyCoins); },
       [](Play& r, bool paid) {
         EXPECT_EQ(r.Stored("numberCoin"), paid ? 8 : 3);
         EXPECT_EQ(r.Ui().txtCoins->text, paid ? "8" : "3");
         EXPECT_EQ(r.Ui().buytiemPanelItem->activeSelf(), paid) << "back to the buy view";
       },
       "WatchVideoFreeCoins"},
      {4, "Watch", [](Play& r) { r.OpenHeartPanel(0); }, [](Play& r) { return Play::Shown(r.Ui().txtNotifyHeart); },
       [](Play& r, bool paid) {
         // The heart has to reach both the store and the live counter, and the panel closes after
         // payment but stays open without it.
         EXPECT_EQ(r.Stored("numberHeart"), paid ? 1 : 0);
         EXPECT_EQ(UIBehaviours::Instance()->heart, paid ? 1 : 0);
         EXPECT_EQ(UIBehaviours::Instance()->panelAddHeart->activeSelf(), !paid);
       },
       "WatchVideoHeart"},
      {5, "Watch1",
       [](Play& r) {
         // Ten coins fall short of the heart's price, so AddHeart turns to the coins video instead
         // of buying.
         r.OpenHeartPanel(10);
         ASSERT_TRUE(r.game.Press("AddHeart"));  // too few coins: the coins video
       },
       [](Play& r) { return Play::Shown(r.Ui().txtNotifyCoins1); },
       [](Play& r, bool paid) {
         EXPECT_EQ(r.Stored("numberCoin"), paid ? 15 : 10);
         EXPECT_EQ(r.Ui().buyHeartPanelHeart->activeSelf(), paid);
       },
       "WatchVideoFreeCoins"},
      {6, "WatchMoves", [](Play& r) { r.asker = engine::Ref<engine::Component>(r.RunOutOfMoves()); },
       [](Play&) { return Play::Shown(DialogSystem::Instance()->dialogGameOver->txtNotify); },
       [](Play& r, bool paid) { EXPECT_EQ(r.Ui().move, paid ? 10 : 0); }, "WatchVideoMove"},
      {7, "WatchX2",
       [](Play& r) {
         GameOver& panel = r.WinLevel(6);
         ASSERT_TRUE(r.game.Press("buttonX2"));
         r.asker = engine::Ref<engine::Component>(panel);
       },
       [](Play& r) { return Play::Shown(r.Ui().panelWin->GetComponent<GameOver>()->txtNotify); },
       [](Play& r, bool paid) {
         EXPECT_EQ(r.Ui().panelWin->GetComponent<GameOver>()->txtCoin->text, paid ? "12" : "6");
         // The doubled amount is added to what the store already held: 6 + 12 = 18. Unpaid, the
         // label and the store both stay at 6.
         EXPECT_EQ(r.Stored("numberCoin"), paid ? 18 : 6);
       },
       "WatchVideoX2Coin"},
      {8, "WatchGif",
       [](Play& r) {
         r.Store().SetInt("numberCoin", 10);
         r.OpenMenu();
         ASSERT_TRUE(r.game.Press("PanelWatch"));
       },
       [](Play& r) { return Play::Shown(r.Menu().txtnotifyGif); },
       [](Play& r, bool paid) {
         EXPECT_EQ(r.Stored("numberCoin"), paid ? 15 : 10);
         // Read with a fallback of 0, since a run that was not paid may never write this key and
         // Stored would otherwise give -1.
         EXPECT_EQ(r.Stored("numberCountGif", 0), paid ? 1 : 0);
       },
       "WatchVideoFreeCoins"},
  };
  return places;
}

TEST(RewardTable, EachPlaceIsPaidOnceWithItsEventWhenItsVideoIsWatchedToTheEnd) {
  for (const Place& place : Places()) {
    SCOPED_TRACE("reward " + std::to_string(place.code));
    Play run;
    place.open(run);
    run.PrimaryReady();
    // The list is compared with its length at this point, so entries from earlier runs in the loop
    // don't count.
    const size_t paidBefore = ads::PaidRewards().size();
    ASSERT_TRUE(run.game.Press(place.button));
    ASSERT_TRUE(VideoPanel::Current()) << "the video plays";
    EXPECT_FALSE(place.noticeShown(run));
    run.game.Step(kVideoSeconds + 0.5f);
    EXPECT_FALSE(VideoPanel::Current());
    run.game.Step(3.0f);  // a menu coin flies to its counter
    place.expect(run, true);
    EXPECT_EQ(Play::Logged(place.event), 1);
    ASSERT_EQ(ads::PaidRewards().size(), paidBefore + 1);
    EXPECT_EQ(ads::PaidRewards().back().code, place.code);
    EXPECT_TRUE(ads::PaidRewards().back().toAsker);
  }
}

TEST(RewardTable, WithNoVideoReadyEachPlaceShowsItsOwnNoticeAndIsNeverPaid) {
  for (const Place& place : Places()) {
    SCOPED_TRACE("reward " + std::to_string(place.code));
    Play run;
    place.open(run);
    run.game.Frames(1);
    ASSERT_TRUE(run.game.Press(place.button));
    EXPECT_FALSE(VideoPanel::Current());
    // Looked at right after the press; the four seconds after it give a late payment time to show
    // up before the counters are checked.
    EXPECT_TRUE(place.noticeShown(run));
    run.game.Step(4.0f);
    place.expect(run, false);
    EXPECT_TRUE(SocialSdk::LoggedEvents().empty() ||
                std::find_if(SocialSdk::LoggedEvents().begin(), SocialSdk::LoggedEvents().end(),
                             [](const std::string& name) { return name.rfind("WatchVideo", 0) == 0; }) ==
                    SocialSdk::LoggedEvents().end());
  }
}

TEST(RewardTable, ACodeOutsideTheTableShowsAndPaysNothing) {
  // 0 and 9 sit just outside the table's codes 1 to 8, and -1 is below zero.
  for (const int code : {0, 9, -1}) {
    SCOPED_TRACE(code);
    Play run;
    run.Store().SetInt("numberCoin", 10);
    run.Store().SetInt("numberHeart", 2);
    run.OpenMenu();
    // With a video ready, a refusal can come from the code alone and not from an empty source.
    run.PrimaryReady();
    const size_t paidBefore = ads::PaidRewards().size();
    FBRewardVideo::instance->RequestRewardedVideo(code, run.Menu());
    EXPECT_FALSE(VideoPanel::Current());
    EXPECT_TRUE(FBRewardVideo::instance->isLoaded) << "the ready video is kept for a real request";
    for (const auto& notice : {run.Menu().txtNotifyCoins, run.Menu().txtNotifyHeart, run.Menu().txtnotifyGif}) {
      EXPECT_FALSE(Play::Shown(notice));
    }
    run.game.Step(2.0f);
    EXPECT_EQ(run.Stored("numberCoin"), 10);
    EXPECT_EQ(run.Stored("numberHeart"), 2);
    EXPECT_EQ(ads::PaidRewards().size(), paidBefore);
  }
}

TEST(RewardTable, TheX2IsPaidToThePanelThatAskedForIt) {
  for (const bool dialogAsks : {true, false}) {
    SCOPED_TRACE(dialogAsks ? "the win dialog asks" : "the level-win panel asks");
    Play run;
    GameOver& panel = run.WinLevel(6);
    DialogSystem::Instance()->ShowDialogWining();
    run.game.Step(1.0f);
    DialogWining& dialog = *DialogSystem::Instance()->dialogWining;
    // Both start from 6, so after the video the one holding 12 is the one that was paid.
    ASSERT_EQ(dialog._coin, 6.0f);
    ASSERT_EQ(panel._coin, 6.0f);
    run.PrimaryReady();
    if (dialogAsks) {
      dialog.watchVideoX2Coins();
    } else {
      panel.watchVideoX2Coins();
    }
    ASSERT_TRUE(VideoPanel::Current());
    run.game.Step(kVideoSeconds + 0.5f);
    EXPECT_EQ(dialog._coin, dialogAsks ? 12.0f : 6.0f);
    EXPECT_EQ(panel._coin, dialogAsks ? 6.0f : 12.0f);
    EXPECT_EQ(run.Stored("numberCoin"), 18);
  }
}

TEST(RewardTable, APlaceGoneBeforeItsVideoEndsGetsStoredCountersOnlyAndPanelRewardsAreDropped) {
  struct Case {
    int code;
    const char* key;
    int before;
    int after;
  };
  // Code 3 adds five coins to the store (4 to 9) and code 4 one heart (2 to 3). The moves of code
  // 6 belong to a dialog that is gone, so nothing is credited; its key checks that no coins are
  // paid instead.
  const Case cases[] = {{3, "numberCoin", 4, 9}, {4, "numberHeart", 2, 3}, {6, "numberCoin", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("reward " + std::to_string(c.code));
    Play run;
    run.Store().SetInt("numberCoin", 4);
    run.Store().SetInt("numberHeart", 2);
    run.DealLevel(1);
    run.PrimaryReady();
    // The asker is part of the play scene: the game-over dialog for code 6, the game's UI
    // otherwise. After OpenScene below, this reference must not be used.
    engine::Component& asker =
        c.code == 6 ? static_cast<engine::Component&>(run.RunOutOfMoves()) : static_cast<engine::Component&>(run.Ui());
    // Set again after the deal, so the count starts from a known number whatever the level did to
    // it.
    run.Store().SetInt(c.key, c.before);
    const size_t paidBefore = ads::PaidRewards().size();
    FBRewardVideo::instance->RequestRewardedVideo(c.code, asker);
    ASSERT_TRUE(VideoPanel::Current());
    run.game.OpenScene("Menus");  // the play scene goes while the video plays
    ASSERT_TRUE(VideoPanel::Current()) << "the video stays over the new scene";
    run.game.Step(kVideoSeconds + 0.5f);
    EXPECT_EQ(run.Stored(c.key), c.after);
    const bool credited = c.after != c.before;
    EXPECT_EQ(ads::PaidRewards().size(), paidBefore + (credited ? 1 : 0));
    if (credited) {
      EXPECT_FALSE(ads::PaidRewards().back().toAsker);
    }
  }
}

// [SECTION] Pictures

// A stand-in video playing over the booster panel, and the heart panel's notice when no video is
// ready; written into the folder the screenshot script names, skipped in a plain test run.
TEST(RewardTable, PicturesOfAVideoPlayingAndTheNoVideoNotice) {
  const std::filesystem::path dir = testing_support::PicturesFolder();
  if (dir.empty()) GTEST_SKIP() << "SOLITAIRE_SCREENSHOTS names no folder";
  {
    // This game lives in its own block and is torn down before the second one starts; otherwise
    // two games would stand behind singletons such as UIBehaviours::Instance.
    Play run;
    // These replace the one-second video that Play sets to run to its end: at 1.6 of 5 seconds the
    // picture is taken while the video still runs.
    run.Store().SetInt(ads::sdk::keys::kVideoSeconds, 5);
    run.Store().SetString(ads::sdk::keys::kVideoOutcome, "player");
    Places()[2].open(run);
    run.PrimaryReady();
    ASSERT_TRUE(run.game.Press("Watch"));
    run.game.Step(1.6f);
    testing_support::Shoot(run.game.Engine(), dir / "video-playing.png");
  }
  Play run;
  Places()[4].open(run);
  ASSERT_TRUE(run.game.Press("Watch1"));
  run.game.Step(0.2f);
  testing_support::Shoot(run.game.Engine(), dir / "no-video-notice.png");
}

}  // namespace
