// TimerBehaviours: the play clock, stepped in fixed frames of game time.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/TimerBehaviours.h"
#include "engine/Engine.h"
#include "playscreen/UIBehaviours.h"

namespace {

// Frame length in seconds handed to each Iterate call; StepSeconds converts seconds to whole
// frames with it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTag = "SpiderSolitaire";

class TimerBehavioursTest : public ::testing::Test {
 protected:
  // The clock publishes only while a play screen exists, so UIBehaviours is created along with the
  // timer. The timer sits on its own object so that a test can destroy either one alone.
  // Contains::Time is static and outlives the fixture: 42 makes any write to it visible, and
  // TearDown resets it for the next test.
  void SetUp() override {
    eng.CreateObject("GameManager").AddComponent<GameManager>().GameType = Enums::GameScenes::Spider;
    playScreen = &eng.CreateObject("UIBehaviours").AddComponent<UIBehaviours>();
    gamePlay = &eng.CreateObject("GamePlay");
    timer = &gamePlay->AddComponent<TimerBehaviours>();
    Contains::Time = 42.0f;
  }
  void TearDown() override { Contains::Time = 0.0f; }

  void StepSeconds(double seconds) {
    // Rounding keeps float error in kFrame from costing a frame: 10.5 seconds gives 630 frames.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) eng.Iterate(kFrame);
  }

  engine::Engine eng;
  UIBehaviours* playScreen = nullptr;
  engine::GameObject* gamePlay = nullptr;
  TimerBehaviours* timer = nullptr;
};

TEST_F(TimerBehavioursTest, CountsOneAtOnceThenOnePerSecond) {
  StepSeconds(2.0);
  EXPECT_EQ(Contains::Time, 42.0f) << "until the clock starts, the last level's time stays";
  EXPECT_FALSE(timer->IsCountTime);

  timer->Resume();
  EXPECT_TRUE(timer->IsCountTime);
  EXPECT_EQ(Contains::Time, 1.0f);
  // The extra half second keeps the check away from a tick: Resume counts 1, ten ticks make 11,
  // and the next is due only at 11 seconds.
  StepSeconds(10.5);
  EXPECT_EQ(Contains::Time, 11.0f);
  EXPECT_EQ(timer->_currentTime, 11.0f);
  EXPECT_EQ(eng.scheduler.CountTag(kTag), 1);

  eng.scheduler.StopTag("GamePlaying");
  StepSeconds(1.0);
  EXPECT_EQ(Contains::Time, 12.0f) << "stopping the level's play routines leaves the clock";
}

TEST_F(TimerBehavioursTest, SecondResumeAddsASecondAndLeavesOneRoutine) {
  timer->Resume();
  StepSeconds(0.5);
  const engine::RoutineHandle first = timer->handleCountTiming;
  timer->Resume();
  // Resume counts at once, so 1 becomes 2 after half a second. The later 5 proves that the first
  // routine stopped, since two routines would count twice per second.
  EXPECT_EQ(Contains::Time, 2.0f);
  EXPECT_FALSE(eng.scheduler.IsRunning(first));
  EXPECT_EQ(eng.scheduler.CountTag(kTag), 1);
  StepSeconds(3.0);
  EXPECT_EQ(Contains::Time, 5.0f);
}

TEST_F(TimerBehavioursTest, StandsStillWhileTheTimeScaleIsZero) {
  timer->Resume();
  eng.time.timeScale = 0.0f;
  StepSeconds(5.0);
  EXPECT_EQ(Contains::Time, 1.0f);
  eng.time.timeScale = 1.0f;
  StepSeconds(1.0);
  EXPECT_EQ(Contains::Time, 2.0f);
}

TEST_F(TimerBehavioursTest, PauseStopsTheClock) {
  timer->Resume();
  StepSeconds(2.0);
  timer->Pause();
  EXPECT_FALSE(timer->IsCountTime);
  StepSeconds(3.0);
  EXPECT_EQ(Contains::Time, 3.0f);
  EXPECT_EQ(eng.scheduler.CountTag(kTag), 0);
  timer->Resume();
  EXPECT_EQ(Contains::Time, 4.0f) << "the count is never reset";
}

TEST_F(TimerBehavioursTest, EndsWithItsComponent) {
  timer->Resume();
  StepSeconds(2.0);
  eng.Destroy(*gamePlay);
  Contains::Time = 100.0f;
  StepSeconds(3.0);
  EXPECT_EQ(Contains::Time, 100.0f);
  EXPECT_EQ(eng.scheduler.CountTag(kTag), 0);
}

TEST_F(TimerBehavioursTest, EndsWhenThePlayScreenIsGoneKeepingTheLastSecond) {
  timer->Resume();
  StepSeconds(2.0);
  eng.Destroy(playScreen->gameObject());
  StepSeconds(1.0);
  // The tick raises the timer's own count before it looks for the play screen, so _currentTime
  // reaches 4 while the published time stays at 3.
  EXPECT_EQ(timer->_currentTime, 4.0f);
  EXPECT_EQ(Contains::Time, 3.0f) << "nothing is published without a play screen";
  EXPECT_EQ(eng.scheduler.CountTag(kTag), 0);
}

}  // namespace
