// Contract tests of tweens: kill with and without completing, callback order within a frame,
// callbacks that start and kill tweens, destroyed targets, delay and start callback, real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Calls = std::vector<std::string>;

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
  }
  void Advance(int frames) {
    for (int i = 0; i < frames; ++i) eng.Iterate(kFrame);
  }
  engine::Transform& Make(const std::string& name) { return eng.CreateObject(name).transform; }
  // A linear move of x from where the object is to `x`, noting its callbacks as "<label> start/complete".
  engine::TweenBuilder SlideX(engine::Transform& t, float x, float seconds, const std::string& label) {
    // The label is captured by value because the callbacks run after this call has returned. The
    // builder is handed back so that a test can still add a delay or real time before the first
    // frame.
    auto builder = eng.tweens.MoveLocal(t, {x, 0.0f, 0.0f}, seconds).SetEase(engine::Ease::Linear);
    builder.OnStart([this, label] { calls.push_back(label + " start"); });
    builder.OnComplete([this, label] { calls.push_back(label + " complete"); });
    return builder;
  }

  // Declared before the engine, so it outlives the tweens whose callbacks write to it.
  Calls calls;
  engine::Engine eng;
};

class TweenKill : public TweenFixture {};

TEST_F(TweenKill, CompletingJumpsToTheEndInsideTheKillCallAndPlainKillStopsWhereItIs) {
  for (const bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "no complete");
    calls.clear();
    auto& card = Make("Card");
    SlideX(card, 10.0f, 1.0f, "slide");
    // 30 frames are 0.5 s of a 1 s linear move from 0 to 10, so x is about 5.
    Advance(30);
    ASSERT_NEAR(card.localPosition.x, 5.0f, 0.01f);

    EXPECT_EQ(eng.tweens.Kill(card, complete), 1);

    // No frame has run since the kill, so a completion noted here came from inside Kill.
    EXPECT_EQ(calls, complete ? (Calls{"slide start", "slide complete"}) : (Calls{"slide start"}));
    // A completed tween lands on its end value exactly; a plain kill leaves the rounded halfway
    // value.
    EXPECT_NEAR(card.localPosition.x, complete ? 10.0f : 5.0f, complete ? 0.0f : 0.01f);
    EXPECT_FALSE(eng.tweens.IsTweening(card));
    const float after = card.localPosition.x;
    Advance(60);
    EXPECT_EQ(card.localPosition.x, after);
    EXPECT_EQ(calls.size(), complete ? 2u : 1u);
  }
}

TEST_F(TweenKill, CompletingATweenStillInItsDelayStartsItThenEndsIt) {
  auto& card = Make("Card");
  card.localPosition = {2.0f, 0.0f, 0.0f};
  SlideX(card, 10.0f, 1.0f, "slide").SetDelay(1.0f);
  Advance(10);
  EXPECT_TRUE(calls.empty());

  eng.tweens.Kill(card, true);

  EXPECT_EQ(calls, (Calls{"slide start", "slide complete"}));
  EXPECT_EQ(card.localPosition.x, 10.0f);
}

TEST_F(TweenKill, KillTouchesOnlyItsTargetAndKillKindOnlyThatKind) {
  auto& card = Make("Card");
  auto& other = Make("Other");
  SlideX(card, 10.0f, 0.5f, "card move");
  eng.tweens.Scale(card, {2.0f, 2.0f, 1.0f}, 0.5f).OnComplete([this] { calls.push_back("card scale complete"); });
  SlideX(other, 10.0f, 0.5f, "other");

  // MoveLocal tweens are of the kind "move". This one dies before its first frame, so it notes no
  // start and leaves x at 0, while the scale on the same card runs on.
  EXPECT_EQ(eng.tweens.KillKind(card, "move"), 1);
  Advance(30);

  EXPECT_EQ(calls, (Calls{"other start", "card scale complete", "other complete"}));
  EXPECT_EQ(card.localPosition.x, 0.0f);
  EXPECT_EQ(card.localScale.x, 2.0f);
}

TEST_F(TweenKill, AKillAimedAtADestroyedObjectSparesTheObjectAtItsOldAddress) {
  auto& old = Make("Old");
  const engine::TweenTarget remembered(old);
  eng.Destroy(old.gameObject());
  Advance(1);
  auto& card = Make("Card");
  SlideX(card, 10.0f, 0.5f, "card");
  // Whether the allocator hands the old address out again is up to it (a sanitizer build never
  // does), so the remembered target is placed there by hand: same address, old identity.
  engine::TweenTarget stale = remembered;
  stale.key = engine::TweenTarget(card).key;

  // Each lookup has to compare identity too: on the address alone, these calls would complete the
  // new card's tween and note its callbacks.
  EXPECT_EQ(eng.tweens.Kill(stale, true), 0);
  EXPECT_EQ(eng.tweens.KillKind(stale, "move", true), 0);
  EXPECT_FALSE(eng.tweens.IsTweening(stale));

  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(eng.tweens.IsTweening(card));
  EXPECT_EQ(eng.tweens.Kill(card, true), 1);
  EXPECT_EQ(calls, (Calls{"card start", "card complete"}));
}

class TweenCallbacks : public TweenFixture {};

TEST_F(TweenCallbacks, TweensEndingInTheSameFrameCallBackInStartOrder) {
  auto& b = Make("B");
  auto& a = Make("A");
  auto& c = Make("C");
  // Three routes to the same frame 30: 0.5 s straight, 0.25 s after a 0.25 s delay, and 0.5 s of
  // real time. The order then depends on which tween was started first, and not on its delay or
  // clock.
  eng.tweens.Delay(b, 0.5f).OnComplete([this] { calls.push_back("B"); });
  eng.tweens.Delay(a, 0.25f).SetDelay(0.25f).OnComplete([this] { calls.push_back("A"); });
  eng.tweens.Delay(c, 0.5f).SetUpdate(true).OnComplete([this] { calls.push_back("C"); });
  Advance(29);
  EXPECT_TRUE(calls.empty());

  Advance(1);

  EXPECT_EQ(calls, (Calls{"B", "A", "C"}));
}

TEST_F(TweenCallbacks, CallbackThatStartsAndKillsTweensIsSafe) {
  auto& a = Make("A");
  auto& b = Make("B");
  auto& c = Make("C");
  eng.tweens.Delay(a, 0.5f).OnComplete([&] {
    calls.push_back("A");
    eng.tweens.Kill(b);        // B ends this very frame: its callback must not run now
    eng.tweens.Kill(a, true);  // its own, already completed, tween: no second callback
    SlideX(b, 4.0f, 0.25f, "B again");
  });
  eng.tweens.Delay(b, 0.5f).OnComplete([this] { calls.push_back("B"); });
  eng.tweens.Delay(c, 0.5f).OnComplete([&] {
    calls.push_back("C");
    // Even a zero-length tween started in a callback waits for a later frame, so a callback that
    // restarts itself cannot keep one frame going for ever.
    eng.tweens.Delay(c, 0.0f).OnComplete([this] { calls.push_back("C again"); });
  });

  Advance(30);
  EXPECT_EQ(calls, (Calls{"A", "C"}));
  // "B again" needs 15 frames for its 0.25 s, so 16 are enough. Its start is noted before "C
  // again" because it was started first.
  Advance(16);
  EXPECT_EQ(calls, (Calls{"A", "C", "B again start", "C again", "B again complete"}));
  EXPECT_EQ(b.localPosition.x, 4.0f);
  EXPECT_EQ(eng.tweens.Count(), 0);
}

// A component whose field a tween writes through a setter.
class Gauge : public engine::Component {
 public:
  float fill = 0.0f;
};

TEST_F(TweenCallbacks, DestroyedTargetDropsItsTweensWithoutCallbacks) {
  for (const bool componentTarget : {false, true}) {
    SCOPED_TRACE(componentTarget ? "component target" : "transform target");
    calls.clear();
    auto& card = eng.CreateObject("Card");
    Gauge& gauge = card.AddComponent<Gauge>();
    if (componentTarget) {
      Gauge* g = &gauge;
      // The getter and setter reach into the component, so a tween that outlived it would write to
      // freed memory. Its tweens therefore have to go when it goes.
      eng.tweens
          .To<float>(
              gauge, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.0f, 0.5f)
          .OnStart([this] { calls.push_back("start"); })
          .OnComplete([this] { calls.push_back("complete"); })
          .SetDelay(0.1f);
    } else {
      SlideX(card.transform, 10.0f, 0.5f, "slide").SetDelay(0.1f);
    }
    const engine::TweenTarget target =
        componentTarget ? engine::TweenTarget(gauge) : engine::TweenTarget(card.transform);
    // 3 frames are 0.05 s, half of the delay, so the start callback is still pending and would
    // show up later if the tween lived on.
    Advance(3);

    eng.Destroy(card);
    // The tween already counts as gone between Destroy and the next frame, and a completing kill
    // at that point calls nothing.
    EXPECT_FALSE(eng.tweens.IsTweening(target));
    eng.tweens.Kill(target, true);
    Advance(60);  // the object's memory is gone after the first of these frames

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(eng.tweens.Count(), 0);
  }
}

// Frames are counted from 1. A delay of 0.5 s and a duration of 0.5 s start on frame 30 and end on
// frame 60; without a delay the start falls on frame 1.
struct DelayCase {
  float delay;
  float duration;
  int startFrame;
  int endFrame;
};

TEST_F(TweenCallbacks, DelayHoldsTheValueAndTheStartCallbackFiresWhenItEnds) {
  // At 60 frames a second a tween of d seconds ends on frame 60 d, as a WaitSeconds(d) does.
  const DelayCase cases[] = {{0.0f, 0.5f, 1, 30}, {0.5f, 0.5f, 30, 60}, {0.0f, 1.0f, 1, 60}, {1.0f, 2.0f, 60, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + ", duration " + std::to_string(c.duration));
    engine::Engine local;
    local.BootFirstScene([](engine::Engine&) {}, "Test");
    auto& card = local.CreateObject("Card").transform;
    std::vector<std::string> seen;
    local.tweens.MoveLocal(card, {10.0f, 0.0f, 0.0f}, c.duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(c.delay)
        .OnStart([&] { seen.push_back("start@" + std::to_string(local.time.frameCount)); })
        .OnComplete([&] { seen.push_back("complete@" + std::to_string(local.time.frameCount)); });

    card.localPosition.x = 4.0f;  // moved before the tween starts: it starts from here
    for (int frame = 1; frame <= c.endFrame + 5; ++frame) {
      local.Iterate(kFrame);
      if (frame < c.startFrame) {
        ASSERT_EQ(card.localPosition.x, 4.0f) << "frame " << frame;
      }
      // Halfway in time the value is halfway from 4 to 10, which is 7. Without a delay the start
      // frame itself already moves the card: 16 frames of a 0.5 s tween give 7.2, hence the
      // tolerance of 0.25.
      if (frame == c.startFrame + static_cast<int>(30 * c.duration)) {
        EXPECT_NEAR(card.localPosition.x, 7.0f, 0.25f);
      }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"start@" + std::to_string(c.startFrame),
                                              "complete@" + std::to_string(c.endFrame)}));
    EXPECT_EQ(card.localPosition.x, 10.0f);
  }
}

TEST_F(TweenCallbacks, ExceptionInACallbackIsContainedAndTheTweenStillEnds) {
  auto& card = Make("Card");
  // The throw must neither leave Iterate, nor stop this tween, nor keep the one started after it
  // from running.
  eng.tweens.MoveLocal(card, {3.0f, 0.0f, 0.0f}, 0.1f).OnStart([] { throw std::runtime_error("bad start"); });
  SlideX(Make("Other"), 1.0f, 0.1f, "other");
  Advance(10);
  EXPECT_EQ(card.localPosition.x, 3.0f);
  EXPECT_EQ(calls, (Calls{"other start", "other complete"}));
}

class TweenTime : public TweenFixture {};

TEST_F(TweenTime, RealTimeTweensRunUnderTimeScaleZeroAndGameTimeTweensWait) {
  auto& game = Make("Game");
  auto& real = Make("Real");
  SlideX(game, 10.0f, 0.5f, "game");
  SlideX(real, 10.0f, 0.5f, "real").SetUpdate(true);
  eng.time.timeScale = 0.0f;

  Advance(30);

  EXPECT_EQ(real.localPosition.x, 10.0f);
  EXPECT_EQ(game.localPosition.x, 0.0f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "real complete"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "game complete"), 0);
  // No progress was made at scale zero, so the game-time tween now needs its full 30 frames.
  eng.time.timeScale = 1.0f;
  Advance(30);
  EXPECT_EQ(game.localPosition.x, 10.0f);
}

// Starts a delayed call and a routine wait of the same length from the place it is told, once,
// and notes the frame in which each of them ends.
class SameLengthStarter : public engine::Component {
 public:
  SameLengthStarter(std::string where, Calls& ends) : where_(std::move(where)), ends_(&ends) {}
  void StartBoth() {
    if (started_) return;
    started_ = true;
    // The callback and the routine get these plain pointers and not the component, so neither
    // depends on this object staying alive.
    Calls* ends = ends_;
    engine::Engine* eng = &GetEngine();
    GetEngine().tweens.Delay(*this, 0.1f).OnComplete([ends, eng] { ends->push_back(EndAt("tween", eng)); });
    GetEngine().scheduler.Start(WaitThenNote(eng, ends));
  }

  static std::string EndAt(const char* what, const engine::Engine* eng) {
    return std::string(what) + "@" + std::to_string(eng->time.frameCount);
  }

 protected:
  void Update() override {
    if (where_ == "Update") StartBoth();
  }
  void LateUpdate() override {
    if (where_ == "LateUpdate") StartBoth();
  }

 private:
  static engine::Routine WaitThenNote(engine::Engine* eng, Calls* ends) {
    co_await engine::WaitSeconds(0.1f);
    ends->push_back(EndAt("wait", eng));
  }

  std::string where_;
  Calls* ends_;
  bool started_ = false;
};

TEST_F(TweenTime, ATweenAndAWaitOfTheSameLengthStartedTogetherEndInTheSameFrame) {
  for (const char* where : {"Update", "LateUpdate", "between frames"}) {
    SCOPED_TRACE(where);
    Calls ends;
    auto& starter = eng.CreateObject("Starter").AddComponent<SameLengthStarter>(where, ends);
    // The component starts both itself during this frame, except in the "between frames" case,
    // where the name matches neither method and the test does it afterwards. The starting frame's
    // own time counts for neither.
    Advance(1);
    if (std::string(where) == "between frames") starter.StartBoth();
    const uint64_t started = eng.time.frameCount;
    // Both end within these 10 frames, which matters because they write to `ends`, and that is
    // gone when the loop turns.
    Advance(10);
    // Six frames of 1/60 s make the 0.1 s of both.
    const std::string end = std::to_string(started + 6);
    // The wait is noted first though the tween was started first: within a frame, routines resume
    // before tweens complete.
    EXPECT_EQ(ends, (Calls{"wait@" + end, "tween@" + end}));
    eng.Destroy(starter.gameObject());
  }
}

}  // namespace
