// The game's time held by its three reasons (the pause panel, a rewarded video, the app hidden
// by the social SDK's screens): each takes and gives back its own hold, and game time runs again
// only when the last one is given back, in every order of taking and giving back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "ads/sdk/RewardedVideo.h"
#include "ads/sdk/SocialSdk.h"
#include "ads/sdk/VideoPanel.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "playscreen/PlayScreenKit.h"

namespace {

using ads::sdk::SocialSdk;
using ads::sdk::VideoPanel;
using engine::TimeHold;
using testing_support::KlondikeLevel;

constexpr std::array<TimeHold, 3> kReasons = {TimeHold::PausePanel, TimeHold::Video, TimeHold::AppHidden};

std::string Name(TimeHold reason) {
  switch (reason) {
    case TimeHold::PausePanel:
      return "pause";
    case TimeHold::Video:
      return "video";
    case TimeHold::AppHidden:
      return "hidden";
  }
  return "?";
}

TEST(TimeHolds, TimeRunsOnlyWhenNoHoldIsLeftInEveryOrder) {
  std::array<TimeHold, 3> taken = kReasons;
  do {
    std::array<TimeHold, 3> given = kReasons;
    do {
      engine::Time time;
      for (const TimeHold reason : taken) {
        time.Hold(reason);
        time.Hold(reason);  // taken twice: still one hold
        EXPECT_EQ(time.timeScale, 0.0f);
      }
      for (size_t i = 0; i < given.size(); ++i) {
        time.Release(given[i]);
        time.Release(given[i]);  // given back twice: nothing more
        const bool last = i + 1 == given.size();
        EXPECT_EQ(time.timeScale, last ? 1.0f : 0.0f) << Name(given[i]) << " given back " << i + 1 << "th";
        EXPECT_EQ(time.IsHeld(), !last);
        EXPECT_FALSE(time.IsHeld(given[i]));
      }
    } while (std::next_permutation(given.begin(), given.end()));
  } while (std::next_permutation(taken.begin(), taken.end()));
}

TEST(TimeHolds, GivingBackAHoldThatWasNotTakenChangesNothing) {
  engine::Time time;
  time.Hold(TimeHold::PausePanel);
  time.Release(TimeHold::AppHidden);
  time.Release(TimeHold::Video);
  EXPECT_EQ(time.timeScale, 0.0f);
  EXPECT_TRUE(time.IsHeld(TimeHold::PausePanel));
}

// The same, through the game's own parts on a level in play: the pause panel and its resume, a
// stand-in video and its close, the SDK hiding and showing the game. The pause panel's buttons
// lie under the video's panel while one plays, so the play screen is asked directly.
struct HeldLevel {
  HeldLevel() : reset((SocialSdk::ResetForTests(), 0)), play(5) {
    play.game.Step(1.0f);
    EXPECT_TRUE(play.game.Press("StartGame"));
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) {
      play.game.Frames(1);
    }
  }
  void Take(TimeHold reason) {
    switch (reason) {
      case TimeHold::PausePanel:
        play.ui->showPanelPause();
        break;
      case TimeHold::Video:
        video = VideoPanel::Play(play.game.Engine(), 600.0, ads::sdk::VideoOutcome::Player, nullptr);
        break;
      case TimeHold::AppHidden:
        SocialSdk::TriggerVisibility(false);
        break;
    }
  }
  void GiveBack(TimeHold reason) {
    switch (reason) {
      case TimeHold::PausePanel:
        play.ui->resume();
        break;
      case TimeHold::Video:
        ASSERT_TRUE(video);
        video->CloseEarly();
        break;
      case TimeHold::AppHidden:
        SocialSdk::TriggerVisibility(true);
        break;
    }
  }
  // Game time runs: it moves over half a second of frames.
  bool Runs() {
    const double before = play.game.Engine().time.time;
    play.game.Step(0.5f);
    return play.game.Engine().time.time > before;
  }

  int reset;
  KlondikeLevel play;
  engine::Ref<VideoPanel> video;
};

TEST(TimeHolds, PausePanelVideoAndHiddenAppHoldTheLevelInEveryOrder) {
  HeldLevel level;
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  ASSERT_TRUE(SocialSdk::IsInitialized());
  std::array<TimeHold, 3> taken = kReasons;
  do {
    std::array<TimeHold, 3> given = kReasons;
    do {
      std::string order;
      for (const TimeHold reason : taken) order += Name(reason) + " ";
      order += "then";
      for (const TimeHold reason : given) order += " " + Name(reason);
      SCOPED_TRACE(order);
      for (const TimeHold reason : taken) {
        level.Take(reason);
        EXPECT_FALSE(level.Runs());
      }
      for (size_t i = 0; i < given.size(); ++i) {
        level.GiveBack(given[i]);
        EXPECT_EQ(level.Runs(), i + 1 == given.size()) << "after " << Name(given[i]);
      }
    } while (std::next_permutation(given.begin(), given.end()));
  } while (std::next_permutation(taken.begin(), taken.end()));
}

// The fault that left the menu frozen: the SDK hid the game during a video and showed it again
// after the video had ended.
TEST(TimeHolds, AHideDuringAVideoThatEndsFirstLeavesTheMenuRunning) {
  SocialSdk::ResetForTests();
  testing_support::GameHarness game;
  game.Frames(2);
  game.OpenScene("Menus");
  game.Frames(1);
  engine::Ref<VideoPanel> video = VideoPanel::Play(game.Engine(), 600.0, ads::sdk::VideoOutcome::Player, nullptr);
  SocialSdk::TriggerVisibility(false);
  video->CloseEarly();
  game.Frames(1);
  SocialSdk::TriggerVisibility(true);
  EXPECT_EQ(game.Engine().time.timeScale, 1.0f);
  const double before = game.Engine().time.time;
  game.Step(0.5f);
  EXPECT_GT(game.Engine().time.time, before);
}

}  // namespace
