// Rewarded videos from the sources' side: the primary source tried first, the fallback when it
// has nothing, the video objects' callbacks bound to the object they came from, one reward per
// video shown, the game's time scale while a video plays, and the stand-ins' settings. The menu's
// heart video (reward code 2) is the place that asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "ads/sdk/FallbackRewardedVideo.h"
#include "ads/sdk/RewardedVideo.h"
#include "ads/sdk/SocialSdk.h"
#include "ads/sdk/VideoPanel.h"
#include "engine/Log.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"

namespace {

using ads::sdk::RewardedVideo;
using ads::sdk::SocialSdk;
using ads::sdk::VideoPanel;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

// It must stay a whole number: the setting is stored as an integer while `PlayOut` uses the float,
// so 2.5 would give videos of 2 seconds and a wait made for 2.5.
constexpr float kVideoSeconds = 2.0f;

// The menu with two hearts, its heart panel open, the stand-ins set to load at once and to play
// videos of two seconds to the end; no source is ready yet.
struct VideoGame {
  // The comma expression resets the SDK's state and then yields 0 for `reset`. The load times are
  // set to 0 so that a load is finished within the next frames, and the menu is opened after the
  // settings are written, so it starts with two hearts.
  VideoGame() : reset((SocialSdk::ResetForTests(), 0)), game(HarnessOptions{.dataDir = {}, .seed = 7}) {
    game.Frames(2);
    Store().SetInt("numberHeart", 2);
    Store().SetInt(ads::sdk::keys::kPrimaryLoadSeconds, 0);
    Store().SetInt(ads::sdk::keys::kFallbackLoadSeconds, 0);
    Store().SetInt(ads::sdk::keys::kVideoSeconds, static_cast<int>(kVideoSeconds));
    Store().SetString(ads::sdk::keys::kVideoOutcome, "watch");
    game.OpenScene("Menus");
    game.Frames(1);
    // An `ASSERT` returns from its function and cannot be used in a constructor, so a failure here
    // is recorded and the test goes on.
    EXPECT_TRUE(game.Press("Heart"));
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  FBRewardVideo& Video() { return *FBRewardVideo::instance; }
  AdsManager& Ads() { return *AdsManager::Instance(); }

  // The placement is set by hand, which takes the place of a configuration from a server. The
  // assertion leaves only this helper when it fails; the calling test still carries on.
  void PrimaryReady() {
    Video().idFBReward = "placement-1";
    Video().LoadRewardedVideo();
    game.Frames(2);
    ASSERT_TRUE(Video().isLoaded);
  }
  // The fallback loaded with its test id; the primary set to fail every load.
  void FallbackReady() {
    // With the primary failing its loads, a later `Watch` has to go on to the fallback.
    Store().SetString(ads::sdk::keys::kPrimaryLoad, "fail");
    Store().SetInt(ads::sdk::keys::kServeWithoutConfig, 1);
    Ads().ServeWithoutConfig();
    game.Frames(2);
    ASSERT_TRUE(Ads().isHaveReward());
  }
  void Watch() { ASSERT_TRUE(game.Press("WatchHeart")); }
  // Runs 2.3 seconds, a little past the video's end, so that the events that follow the end have
  // happened too.
  void PlayOut() { game.Step(kVideoSeconds + 0.3f); }
  // The default of -1 keeps a missing entry apart from a player who has no hearts left.
  int Hearts() { return Store().GetInt("numberHeart", -1); }
  static int Logged(const std::string& name) {
    const auto& events = SocialSdk::LoggedEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
  bool NoticeShown() { return UIMenus::instance->txtNotifyHeart->gameObject().activeSelf(); }

  // Must stay declared before `game`: members are initialised in this order, and the SDK has to be
  // reset before the game boots and sets it up again.
  int reset;
  GameHarness game;
};

// [SECTION] Primary source

TEST(RewardedVideo, PrimaryShownWithoutTouchingTheFallbackPaysOnceAndStartsOneNewLoad) {
  VideoGame run;
  run.Store().SetInt(ads::sdk::keys::kServeWithoutConfig, 1);
  run.Ads().ServeWithoutConfig();  // a fallback video is ready too
  run.PrimaryReady();
  ASSERT_TRUE(run.Ads().isHaveReward());
  // The counters are read once both sources are ready, so the loads made while preparing are not
  // mistaken for ones the video caused.
  const auto& fallback = *run.Ads().rewardBasedVideo;
  const int fallbackShows = fallback.shows;
  const int fallbackLoads = fallback.loads;
  const int loadsBefore = RewardedVideo::Calls().loads;

  run.Watch();
  ASSERT_TRUE(VideoPanel::Current()) << "a video is on screen";
  EXPECT_EQ(run.game.Engine().time.timeScale, 0.0f) << "timed play waits while the video plays";
  EXPECT_FALSE(run.Video().isLoaded);
  run.PlayOut();

  EXPECT_FALSE(VideoPanel::Current());
  EXPECT_EQ(run.game.Engine().time.timeScale, 1.0f);
  EXPECT_EQ(run.Hearts(), 3) << "one heart, once";
  // The stored number and the one the menu keeps are separate, so both are checked after the
  // payment.
  EXPECT_EQ(UIMenus::instance->numberHeart, 3);
  EXPECT_EQ(VideoGame::Logged("WatchVideoHeart"), 1);
  EXPECT_EQ(RewardedVideo::Calls().loads, loadsBefore + 1) << "completion and close start one load between them";
  EXPECT_EQ(fallback.shows, fallbackShows);
  EXPECT_EQ(fallback.loads, fallbackLoads);
  EXPECT_FALSE(run.NoticeShown());

  // Three more seconds would be enough for a delayed second payment to appear.
  run.game.Step(3.0f);
  EXPECT_EQ(run.Hearts(), 3) << "nothing is paid later by itself";
  EXPECT_TRUE(run.Video().isLoaded) << "the next video is ready";
}

TEST(RewardedVideo, ClosedBeforeItsEndPaysNothingAndStartsOneNewLoad) {
  struct Case {
    const char* outcome;
    bool pressClose;  // the player closes it with the X
  };
  for (const Case c : {Case{"close", false}, Case{"player", true}}) {
    SCOPED_TRACE(c.outcome);
    VideoGame run;
    run.Store().SetString(ads::sdk::keys::kVideoOutcome, c.outcome);
    run.PrimaryReady();
    const int loadsBefore = RewardedVideo::Calls().loads;
    run.Watch();
    ASSERT_TRUE(VideoPanel::Current());
    if (c.pressClose) {
      run.game.Step(0.5f);
      ASSERT_TRUE(run.game.Press(VideoPanel::kCloseButton));
    }
    // Also run after the button was pressed, so that time passes the point where the full video
    // would have ended and a reward still pending would show.
    run.PlayOut();
    run.game.Step(1.0f);
    EXPECT_FALSE(VideoPanel::Current());
    EXPECT_EQ(run.Hearts(), 2);
    EXPECT_EQ(VideoGame::Logged("WatchVideoHeart"), 0);
    EXPECT_EQ(RewardedVideo::Calls().loads, loadsBefore + 1);
    EXPECT_EQ(run.game.Engine().time.timeScale, 1.0f);
  }
}

TEST(RewardedVideo, TheCloseReleasesTheVideoThatClosedNotTheNextOne) {
  VideoGame run;
  run.PrimaryReady();
  run.Watch();
  const RewardedVideo* shown = run.Video().ShownVideo();
  ASSERT_NE(shown, nullptr);
  // The serial is copied now because the object is gone after the video closes. Serials are
  // compared rather than addresses, since a new object may be given the address of the old one.
  const uint64_t shownSerial = shown->Serial();
  run.PlayOut();
  EXPECT_EQ(run.Video().ShownVideo(), nullptr) << "the video that closed is gone";
  ASSERT_TRUE(run.Video().rewardedVideoAd);
  EXPECT_NE(run.Video().rewardedVideoAd->Serial(), shownSerial);
  EXPECT_TRUE(run.Video().isLoaded) << "the fresh object survived the close";

  run.Watch();  // and it serves the next request
  EXPECT_TRUE(VideoPanel::Current());
  run.PlayOut();
  // Two hearts to begin with and one for each of the two videos watched makes 4.
  EXPECT_EQ(run.Hearts(), 4);
}

TEST(RewardedVideo, AReleasedVideoObjectNeverCallsBack) {
  VideoGame run;
  // A load now takes one second, which leaves time to release the object while it is still under
  // way.
  run.Store().SetInt(ads::sdk::keys::kPrimaryLoadSeconds, 1);
  int loaded = 0;
  int failed = 0;
  {
    // Two ways of letting go are tried. This object is released but stays alive while 1.5 seconds
    // pass, so a callback would still find it; the one below is destroyed outright. The counters
    // are declared outside the block because the callbacks hold references to them.
    RewardedVideo video("placement-1");
    video.onLoaded = [&loaded] { ++loaded; };
    video.onFailed = [&failed](const std::string&) { ++failed; };
    video.Load();
    video.Release();
    run.game.Step(1.5f);
  }
  auto owner = std::make_unique<RewardedVideo>("placement-1");
  owner->onLoaded = [&loaded] { ++loaded; };
  owner->Load();
  owner.reset();  // gone while loading
  run.game.Step(1.5f);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(failed, 0);
}

TEST(RewardedVideo, AFailedShowFallsThroughToTheFallbackAndWithNeitherTheNoticeShows) {
  struct Case {
    const char* fallbackShow;
    int hearts;
    bool notice;
  };
  // With the fallback working, the player gets the third heart and no notice; with both shows
  // failing, the hearts stay at 2 and the notice appears.
  for (const Case c : {Case{"ok", 3, false}, Case{"fail", 2, true}}) {
    SCOPED_TRACE(std::string("fallback show ") + c.fallbackShow);
    VideoGame run;
    run.PrimaryReady();
    run.Store().SetInt(ads::sdk::keys::kServeWithoutConfig, 1);
    run.Ads().ServeWithoutConfig();
    run.game.Frames(2);
    // Set only after the load has succeeded, so the primary looks ready when asked and fails at
    // the moment of showing.
    run.Store().SetString(ads::sdk::keys::kPrimaryShow, "fail");  // the loaded video has expired
    run.Store().SetString(ads::sdk::keys::kFallbackShow, c.fallbackShow);
    run.Watch();
    EXPECT_EQ(static_cast<bool>(VideoPanel::Current()), !c.notice);
    EXPECT_EQ(run.NoticeShown(), c.notice);
    run.PlayOut();
    EXPECT_EQ(run.Hearts(), c.hearts);
  }
}

// [SECTION] Fallback source

TEST(RewardedVideo, TheFallbackPaysOnceWhicheverOfRewardedAndClosedComesFirst) {
  for (const char* order : {"rewardedFirst", "closedFirst"}) {
    SCOPED_TRACE(order);
    VideoGame run;
    run.FallbackReady();
    run.Store().SetString(ads::sdk::keys::kFallbackRewardOrder, order);
    const int loads = run.Ads().rewardBasedVideo->loads;
    run.Watch();
    ASSERT_TRUE(VideoPanel::Current());
    run.PlayOut();
    // Extra time for the order in which the reward is reported after the close.
    run.game.Step(0.5f);
    EXPECT_EQ(run.Hearts(), 3);
    EXPECT_EQ(VideoGame::Logged("WatchVideoHeart"), 1);
    EXPECT_EQ(run.Ads().rewardBasedVideo->loads, loads + 1) << "the close asks for the next video";
    // A second reward report for the same video pays nothing.
    run.Ads().RewardBasedVideo_OnAdRewarded(run.Ads().rewardBasedVideo->ShownVideo());
    EXPECT_EQ(run.Hearts(), 3);
  }
}

// The fallback SDK may report a video's reward after its close, when the next video is already
// on screen: each report pays the video it names, once, and neither video's reward is lost.
TEST(RewardedVideo, ALateFallbackRewardPaysItsOwnVideoAndTheNextVideoStillPays) {
  VideoGame run;
  run.FallbackReady();
  auto& sdk = *run.Ads().rewardBasedVideo;
  run.Store().SetString(ads::sdk::keys::kVideoOutcome, "close");
  run.Watch();
  // The id is kept because reports name the video they belong to, and after the next show
  // `ShownVideo` gives a different one.
  const uint64_t first = sdk.ShownVideo();
  run.PlayOut();  // closed without its reward, so far
  run.game.Frames(2);
  ASSERT_TRUE(run.Ads().isHaveReward()) << "the close asked for the next video";
  EXPECT_EQ(run.Hearts(), 2);

  run.Store().SetString(ads::sdk::keys::kVideoOutcome, "watch");
  run.Watch();
  const uint64_t second = sdk.ShownVideo();
  ASSERT_NE(first, second);
  ASSERT_TRUE(VideoPanel::Current());
  // The hearts go from 2 to 3 here although another video is on screen. If the report were
  // credited to the current video instead, that video's own reward at its end would be turned away
  // as a repeat and the total would stop at 3.
  sdk.OnRewarded.Raise(first);  // the first video's late report, during the second video
  EXPECT_EQ(run.Hearts(), 3);
  run.PlayOut();
  run.game.Step(0.5f);
  EXPECT_EQ(run.Hearts(), 4) << "the second video pays its own reward";
  EXPECT_EQ(VideoGame::Logged("WatchVideoHeart"), 2);

  // The first two ids have been paid already and 99 belongs to no video awaiting a reward; all
  // three reports must leave a warning and the total at 4.
  for (const uint64_t video : {first, second, uint64_t{99}}) {
    engine::LogCapture log;
    sdk.OnRewarded.Raise(video);
    EXPECT_TRUE(log.Contains("nothing is paid", engine::LogLevel::Warning)) << video;
  }
  EXPECT_EQ(run.Hearts(), 4);
  const auto& paid = ads::PaidRewards();
  // Only the last two entries are compared, so payments recorded earlier do not matter.
  ASSERT_GE(paid.size(), 2u);
  EXPECT_NE(paid[paid.size() - 1].videoId, paid[paid.size() - 2].videoId);
}

TEST(RewardedVideo, AFallbackAdUnitIdThatIsMissingForThePlatformIsNeverLoaded) {
  struct Case {
    const char* os;
    bool hasAndroidId;
    bool hasIosId;
    bool loads;
  };
  const Case cases[] = {
      {"android", true, false, true},
      {"android", false, true, false},
      {"ios", false, true, true},
      {"ios", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.os) + (c.loads ? " with its id" : " without its id"));
    VideoGame run;
    // The fallback object set up with its test id, its first load failed: it is idle.
    run.Store().SetString(ads::sdk::keys::kFallbackLoad, "fail");
    run.Store().SetInt(ads::sdk::keys::kServeWithoutConfig, 1);
    run.Ads().ServeWithoutConfig();
    run.game.Frames(2);
    // Switched off again so that the test id can no longer stand in, and the id must come from the
    // configuration.
    run.Store().SetInt(ads::sdk::keys::kServeWithoutConfig, 0);
    ads::AdConfig config;
    if (c.hasAndroidId) config.idRewardAndroid = "unit-android";
    if (c.hasIosId) config.idRewardIos = "unit-ios";
    run.Ads().config = config;
    run.Ads().os = c.os;
    const int loads = run.Ads().rewardBasedVideo->loads;
    run.Ads().requestRewardBasedVideo();
    // On Android with only the iOS id, for example, the load count stays as it was and the last
    // unit asked for is still the test one from the setup; the other platform's id is not
    // borrowed.
    EXPECT_EQ(run.Ads().rewardBasedVideo->loads, loads + (c.loads ? 1 : 0));
    const std::string expectedId = c.loads ? (c.hasAndroidId ? "unit-android" : "unit-ios") : "test-fallback-unit";
    EXPECT_EQ(run.Ads().rewardBasedVideo->lastAdUnitId, expectedId);
  }
}

TEST(RewardedVideo, WithoutAnAdvertManagerTheFallbackIsNotReadyAndTheNoticeShows) {
  VideoGame run;
  // From here on `Ads()` must not be called, since it dereferences the instance that is now gone.
  // The primary was never loaded in this run, so neither source can serve the request.
  run.game.Engine().Destroy(run.Ads().gameObject());
  run.game.Frames(1);
  ASSERT_FALSE(AdsManager::Instance());
  run.Watch();
  EXPECT_TRUE(run.NoticeShown());
  EXPECT_FALSE(VideoPanel::Current());
  run.game.Step(2.0f);
  EXPECT_EQ(run.Hearts(), 2);
}

// [SECTION] Time scale and settings

TEST(RewardedVideo, AVideoHoldsTimedPlayAndGivesBackOnlyItsOwnHold) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "shown over the pause panel" : "shown over a running game");
    VideoGame run;
    run.PrimaryReady();
    engine::Time& time = run.game.Engine().time;
    // The pause hold is in place before the video adds its own. Afterwards the scale must still be
    // 0, and since that alone would not show whether the video let go, its hold is also checked by
    // name.
    if (paused) time.Hold(engine::TimeHold::PausePanel);
    run.Watch();
    EXPECT_EQ(time.timeScale, 0.0f);
    run.PlayOut();
    EXPECT_FALSE(VideoPanel::Current()) << "the video runs on real time";
    EXPECT_EQ(time.timeScale, paused ? 0.0f : 1.0f);
    EXPECT_FALSE(time.IsHeld(engine::TimeHold::Video));
  }
}

TEST(RewardedVideo, UnreadableStandInSettingsAreLoggedAndGiveTheirDefaults) {
  GameHarness game;
  engine::SettingsStore& store = game.Engine().settings();
  struct Case {
    const char* value;
    double seconds;
    bool warned;
  };
  // Text that is no number and negative numbers fall back to the default of 4 seconds with a
  // warning, while a huge number is readable and is quietly cut to 3600.
  const Case cases[] = {{"1.5", 1.5, false}, {"soon", 4.0, true}, {"-2", 4.0, true}, {"1e9", 3600.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    store.SetString(ads::sdk::keys::kVideoSeconds, c.value);
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(ads::sdk::ReadSeconds(store, ads::sdk::keys::kVideoSeconds, 4.0), c.seconds);
    EXPECT_EQ(log.Contains("sdkVideoSeconds", engine::LogLevel::Warning), c.warned);
  }
  store.SetString(ads::sdk::keys::kPrimaryLoad, "maybe");
  engine::LogCapture log;
  // The value `maybe` matches neither word, so the default passed last, true, comes back along
  // with the warning.
  EXPECT_TRUE(ads::sdk::ReadChoice(store, ads::sdk::keys::kPrimaryLoad, "ok", "fail", true));
  EXPECT_TRUE(log.Contains("sdkPrimaryLoad", engine::LogLevel::Warning));
  store.SetString(ads::sdk::keys::kVideoOutcome, "later");
  EXPECT_EQ(ads::sdk::ReadOutcome(store), ads::sdk::VideoOutcome::Player);
}

}  // namespace
