// Contract tests of time: the time scale freezes game time (waits, tweens) but not the frame,
// real time or the wall clock; frame deltas are sanitised; fixed steps follow game time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The tests declare this before their engine, so it is destroyed after it. StepCounter and the
// routines keep plain pointers into it and need it alive for as long as the engine runs.
struct Counts {
  int updates = 0;
  int fixedUpdates = 0;
  int frames = 0;
  bool waitOver = false;
};

class StepCounter : public engine::Component {
 public:
  explicit StepCounter(Counts& counts) : counts_(&counts) {}

 protected:
  void Update() override { ++counts_->updates; }
  void FixedUpdate() override { ++counts_->fixedUpdates; }

 private:
  Counts* counts_;
};

engine::Routine WaitThenMark(Counts* counts, float seconds) {
  co_await engine::WaitSeconds(seconds);
  counts->waitOver = true;
}

engine::Routine CountFrames(Counts* counts) {
  for (;;) {
    co_await engine::NextFrame();
    ++counts->frames;
  }
}

TEST(TimeScale, ZeroFreezesGameTimeWhileFramesRealTimeAndTheWallClockGoOn) {
  using namespace std::chrono_literals;
  const auto start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 9h;
  // The test and the config share one clock, so Advance below moves the very clock the engine
  // reads. Running frames does not move it.
  auto clock = std::make_shared<engine::ManualClock>(start);
  engine::EngineConfig config;
  config.clock = clock;
  Counts counts;
  engine::Engine eng(config);
  engine::Transform* card = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        auto& o = e.CreateObject("Card");
        o.AddComponent<StepCounter>(counts);
        card = &o.transform;
      },
      "Test");
  eng.time.timeScale = 0.0f;
  eng.scheduler.Start(WaitThenMark(&counts, 0.1f));
  eng.scheduler.Start(CountFrames(&counts));
  eng.tweens.MoveLocal(*card, {5.0f, 0.0f, 0.0f}, 0.1f);

  // 120 frames of 1/60 s are 2 s of real time, twenty times what the wait and the tween need, so
  // it is the zero scale that holds them back.
  for (int i = 0; i < 120; ++i) eng.Iterate(kFrame);
  clock->Advance(std::chrono::seconds(90));

  EXPECT_EQ(eng.time.time, 0.0);
  EXPECT_EQ(eng.time.deltaTime, 0.0f);
  EXPECT_NEAR(eng.time.unscaledTime, 2.0, 1e-3);
  EXPECT_FLOAT_EQ(eng.time.unscaledDeltaTime, kFrame);
  EXPECT_FALSE(counts.waitOver);
  EXPECT_EQ(card->localPosition.x, 0.0f);
  EXPECT_EQ(counts.updates, 120);
  EXPECT_EQ(counts.frames, 120);
  EXPECT_EQ(counts.fixedUpdates, 0);
  EXPECT_EQ(eng.clock().Now(), start + 90s) << "the wall clock is the one the test set";

  eng.time.timeScale = 1.0f;
  // Six frames of 1/60 s make the 0.1 s that both the wait and the tween need.
  for (int i = 0; i < 6; ++i) eng.Iterate(kFrame);
  EXPECT_TRUE(counts.waitOver);
  EXPECT_EQ(card->localPosition.x, 5.0f);
}

struct DeltaCase {
  const char* what;
  float real;
  float expectedReal;
};

TEST(TimeFrame, FrameDeltaIsSanitisedAndScaled) {
  // Too long a frame is cut to 0.25 s, infinity included, while negative and NaN deltas count as
  // 0.
  const DeltaCase cases[] = {{"normal", kFrame, kFrame},
                             {"stall", 10.0f, 0.25f},
                             {"negative", -1.0f, 0.0f},
                             {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                             {"infinite", std::numeric_limits<float>::infinity(), 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine eng;
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
    // The limit applies before the scale: a 10 s stall becomes 0.25 s of real time and 0.5 s of
    // game time.
    eng.time.timeScale = 2.0f;
    eng.Iterate(c.real);
    EXPECT_EQ(eng.time.frameCount, 1u);
    EXPECT_FLOAT_EQ(eng.time.unscaledDeltaTime, c.expectedReal);
    EXPECT_FLOAT_EQ(eng.time.deltaTime, 2.0f * c.expectedReal);
    EXPECT_TRUE(std::isfinite(eng.time.time));
    EXPECT_NEAR(eng.time.time, 2.0 * c.expectedReal, 1e-6);
  }
}

struct FixedCase {
  float frame;
  float scale;
  int frames;
  int fixedSteps;
};

TEST(TimeFrame, FixedStepsFollowGameTime) {
  // A fixed step is 1/60 s of game time. Frames of 1/30 s run two steps each, so 30 frames give
  // 60. At scale 0.5, 60 frames make half a second and give 30.
  const FixedCase cases[] = {
      {kFrame, 1.0f, 60, 60}, {1.0f / 30.0f, 1.0f, 30, 60}, {kFrame, 0.5f, 60, 30}, {1.0f / 120.0f, 1.0f, 120, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames of " + std::to_string(c.frame) + " at scale " +
                 std::to_string(c.scale));
    Counts counts;
    engine::Engine eng;
    eng.BootFirstScene([&](engine::Engine& e) { e.CreateObject("Body").AddComponent<StepCounter>(counts); }, "Test");
    eng.time.timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) eng.Iterate(c.frame);
    // Float sums of the frame time may stop just short of a step boundary, so this count may be
    // off by one. Update runs once a frame and has no such slack.
    EXPECT_NEAR(counts.fixedUpdates, c.fixedSteps, 1);
    EXPECT_EQ(counts.updates, c.frames);
  }
}

}  // namespace
