// The tween components on a bare engine stepped at 60 frames a second: timing and delay, the
// easing curve, the five play styles, pause, zero durations, real time at time scale 0, the
// targets of the alpha, colour and transform tweens, the sequence; then the decorations built
// from them, where they could break a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "scenes/Decorations.h"
#include "screens/Tweens.h"
#include "support/GameHarness.h"

namespace {

using Style = TweenBase::playStyles;
using Property = TweenTransforms::TransformTypes;

// Tweens are made on bare objects, given their values, begun and then stepped frame by frame,
// while the tests read their public timer, value and flags. The fixture supplies the engine and
// the makers; the expected values come from a separate easing formula. The same timing rules are
// checked first on plain numbers and then through the tweens that write alpha, colour and
// transforms. The last tests look at decorations made of such tweens, one of them in the running
// game.
constexpr float kFrame = 1.0f / 60.0f;
// Leaves room for the rounding that builds up when many frame steps are summed.
constexpr float kNear = 1e-3f;

// The expected easing, worked out apart from TweenCurve so that the two can be compared. A quarter
// of the way gives 0.15625 and half way gives exactly 0.5.
float Smooth(float t) { return 3.0f * t * t - 2.0f * t * t * t; }

class Tweens : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) eng.Iterate(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Gives each tween an object of its own and does not begin it, so the caller can still set
  // values. The reference is good until that object is destroyed.
  template <class T>
  T& Make(Style style, float duration, float delay = 0.0f) {
    engine::GameObject& object = eng.CreateObject("Tweened");
    T& tween = object.AddComponent<T>();
    tween.myTweenType = style;
    tween.duration = duration;
    tween.delay = delay;
    return tween;
  }
  // Runs from 0 to 10, so a value reads as ten times the eased share.
  TweenValue& Value(Style style, float duration, float delay = 0.0f) {
    TweenValue& tween = Make<TweenValue>(style, duration, delay);
    tween.startValue = 0.0f;
    tween.endValue = 10.0f;
    return tween;
  }
  // Counts the completions of a tween.
  static void Count(TweenBase& tween, int& completions) {
    // The listener keeps a reference to the caller's counter, so the counter must stay in scope
    // for as long as frames are run.
    tween.TweenCompleted.AddListener([&completions] { ++completions; });
  }

  engine::Engine eng;
};

// [SECTION] Curve

TEST(TweenCurve, DefaultIsSmoothStepAndKeysBlendByTheirTangents) {
  const TweenCurve smooth;
  const TweenCurve linear = TweenCurve::Linear();
  // Each key is a time, a value and two tangents, all flat here. The curve climbs to 1 at 0.5 and
  // falls back, so 0.25 is the middle of the first stretch and gives Smooth(0.5).
  const TweenCurve hill({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  struct Case {
    float t, smooth, linear, hill;
  };
  // Times before the first key or after the last take the value of that end key, as the rows for
  // -0.5 and 2 show.
  const Case cases[] = {
      {-0.5f, 0.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},
      {0.25f, Smooth(0.25f), 0.25f, Smooth(0.5f)},
      {0.5f, 0.5f, 0.5f, 1.0f},
      {0.75f, Smooth(0.75f), 0.75f, Smooth(0.5f)},
      {1.0f, 1.0f, 1.0f, 0.0f},
      {2.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(smooth.Evaluate(c.t), c.smooth, 1e-5f) << c.t;
    EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-5f) << c.t;
    EXPECT_NEAR(hill.Evaluate(c.t), c.hill, 1e-5f) << c.t;
  }
  // Not-a-number fails ordinary range comparisons, so it needs an answer of its own: 0.
  EXPECT_EQ(smooth.Evaluate(std::nanf("")), 0.0f);
}

// [SECTION] Timing and play styles

TEST_F(Tweens, SingleWaitsItsDelayThenEasesToTheEndAndStops) {
  TweenValue& tween = Value(Style::Single, 1.0f, 0.5f);
  // Lies outside the range 0 to 10, so a write made too early would show.
  tween.value = -1.0f;  // untouched until the delay is over
  int completions = 0;
  Count(tween, completions);
  tween.Begin();
  Seconds(0.25f);
  EXPECT_EQ(tween.value, -1.0f);
  EXPECT_FALSE(tween.delayOver);
  Seconds(0.5f);
  // This share counts the delay and the value does not. After 0.75 s it is 0.75 / 1.5 = 0.5, while
  // the easing is only 0.25 s into its one second.
  EXPECT_NEAR(tween.percentComplete, 0.5f, kNear);
  EXPECT_NEAR(tween.value, 10.0f * Smooth(0.25f), 0.05f);
  EXPECT_NEAR(tween.totalTime, 1.5f, 1e-6f);
  Seconds(0.8f);
  EXPECT_EQ(tween.value, 10.0f);
  EXPECT_TRUE(tween.isDone);
  EXPECT_FALSE(tween.isPlaying);
  EXPECT_EQ(tween.percentComplete, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, LoopingWaitsTheDelayBeforeEveryCycle) {
  TweenValue& tween = Value(Style::Looping, 0.5f, 0.5f);
  int completions = 0;
  Count(tween, completions);
  tween.Begin();
  Seconds(1.05f);  // one cycle and a little of the next delay
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.isPlaying);
  EXPECT_FALSE(tween.delayOver) << "the second cycle waits its delay too";
  EXPECT_EQ(tween.value, 10.0f) << "it rests at the end of the cycle before";
  // 1.75 s have now run. The second delay ended at about 1.5 s, so the climb is near its middle
  // but not past it.
  Seconds(0.7f);
  EXPECT_TRUE(tween.delayOver);
  EXPECT_LT(tween.value, 5.0f) << "the new cycle plays from the start again";
  Seconds(0.3f);
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, PingPongGoesBackAndForthForEver) {
  TweenValue& tween = Value(Style::PingPong, 0.5f);
  int completions = 0;
  Count(tween, completions);
  tween.Begin();
  Seconds(0.75f);
  EXPECT_EQ(completions, 1);
  // The swap is made in the tween's own fields, so after an odd number of cycles startValue holds
  // what was set as the end.
  EXPECT_EQ(tween.startValue, 10.0f);
  EXPECT_EQ(tween.endValue, 0.0f);
  EXPECT_NEAR(tween.value, 5.0f, 0.2f) << "half way back";
  // 4.75 s in cycles of half a second make nine complete ones and half of a tenth.
  Seconds(4.0f);
  EXPECT_EQ(completions, 9);
  EXPECT_TRUE(tween.isPlaying);
  EXPECT_FALSE(tween.isDone);
}

TEST_F(Tweens, PingPongOnceGoesThereAndBackOnceAndBeginPlaysItAgain) {
  TweenValue& tween = Value(Style::PingPongOnce, 0.5f);
  int completions = 0;
  Count(tween, completions);
  tween.Begin();
  // A tenth of a second into the way back is a fifth of that leg; Smooth(0.2) is 0.104, so the
  // value is about 8.96.
  Seconds(0.6f);
  EXPECT_EQ(tween.startValue, 10.0f) << "on its way back";
  EXPECT_GT(tween.value, 8.5f);
  EXPECT_TRUE(tween.isPlaying);
  Seconds(0.6f);
  // Each leg counts as a completion, so one trip there and back gives two.
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(tween.isPlaying);
  EXPECT_TRUE(tween.isDone);
  EXPECT_EQ(tween.value, 0.0f) << "back where it began";
  // The leg count has to return to zero, or the next Begin would not play both legs.
  EXPECT_EQ(tween.pingPongCount, 0.0f);
  Seconds(1.0f);
  EXPECT_EQ(completions, 2);

  tween.Begin();
  Seconds(1.2f);
  EXPECT_EQ(completions, 4);
  EXPECT_FALSE(tween.isPlaying);
}

TEST_F(Tweens, StoppingAPingPongOnceLetsTheNextBeginPlayItThroughAgain) {
  TweenValue& tween = Value(Style::PingPongOnce, 0.5f);
  int completions = 0;
  Count(tween, completions);
  tween.Begin();
  Seconds(0.6f);  // one cycle done
  // Stop raises the completion event as well, which brings the count to two although the second
  // leg was cut short.
  tween.Stop();   // counts as a second one
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(tween.isDone);
  tween.Begin();
  // Long enough for both legs of half a second, with 0.2 s over to show that it does not play on.
  Seconds(1.2f);
  EXPECT_EQ(completions, 4) << "it played there and back again";
  EXPECT_FALSE(tween.isPlaying) << "and stopped, instead of playing on for ever";
}

TEST_F(Tweens, SingleAndSwitchStopsSwappedAndBeginDuringPlayTurnsFromTheMirroredPoint) {
  TweenValue& tween = Value(Style::SingleAndSwitch, 1.0f);
  tween.Begin();
  Seconds(1.1f);
  EXPECT_FALSE(tween.isPlaying);
  // In this style the end of a run swaps the two values and rewinds the share, so isDone stays
  // false and the value rests on the new start.
  EXPECT_FALSE(tween.isDone) << "ready to play back";
  EXPECT_EQ(tween.percentComplete, 0.0f);
  EXPECT_EQ(tween.startValue, 10.0f);
  EXPECT_EQ(tween.endValue, 0.0f);
  EXPECT_EQ(tween.value, 10.0f);

  tween.Begin();  // back towards 0
  Seconds(0.25f);
  EXPECT_NEAR(tween.percentComplete, 0.25f, kNear);
  // Begin during play swaps the ends and sets the share to 1 - 0.25 = 0.75. The value does not
  // jump, because the curve is symmetric: 10 × (1 - Smooth(0.25)) and 10 × Smooth(0.75) are both
  // 8.4375.
  tween.Begin();  // turned round a quarter of the way back: three quarters left to go up again
  EXPECT_NEAR(tween.percentComplete, 0.75f, kNear);
  EXPECT_NEAR(tween.timer, 0.75f, kNear);
  EXPECT_EQ(tween.startValue, 0.0f);
  EXPECT_EQ(tween.endValue, 10.0f);
  Frames(1);
  EXPECT_NEAR(tween.value, 10.0f * Smooth(0.75f + kFrame), 0.05f) << "it goes on from the mirrored point";
  // A quarter of a second was left when it turned, so this carries it past the end.
  Seconds(0.3f);
  EXPECT_FALSE(tween.isPlaying);
  EXPECT_EQ(tween.value, 10.0f);
}

TEST_F(Tweens, VectorTurnedRoundDuringPlaySaysWhereItWas) {
  auto& tween = Make<TweenVector>(Style::SingleAndSwitch, 1.0f);
  tween.endVector = {4.0f, 0.0f, 0.0f};
  tween.Begin();
  Seconds(0.25f);
  engine::LogCapture log;
  tween.Begin();
  EXPECT_TRUE(log.Contains("I was 0.25% complete. After switching I will be 0.75 % complete")) << "logged";
  EXPECT_EQ(tween.startingVector, (engine::Vector3{4.0f, 0.0f, 0.0f}));

  // Any other style restarts from its start.
  auto& looping = Make<TweenVector>(Style::Looping, 1.0f);
  looping.Begin();
  Seconds(0.5f);
  // Takes new end points and rewinds the timer at once, before a frame has run.
  looping.Begin({1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f});
  EXPECT_EQ(looping.timer, 0.0f);
  EXPECT_EQ(looping.startingVector, (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(Tweens, PauseFreezesTimerAndValueAndResumeGoesOn) {
  TweenValue& tween = Value(Style::Single, 1.0f);
  tween.Begin();
  Seconds(0.3f);
  tween.Pause();
  const float timer = tween.timer;
  const float value = tween.value;
  // Twice the whole duration, so a timer still running would have finished.
  Seconds(2.0f);
  EXPECT_EQ(tween.timer, timer);
  EXPECT_EQ(tween.value, value);
  // A paused tween still counts as playing, so this flag alone does not tell a pause from a run.
  EXPECT_TRUE(tween.isPlaying);
  tween.Resume();
  Seconds(0.3f);
  EXPECT_NEAR(tween.timer, timer + 0.3f, kNear);
  // 0.3 + 0.3 + 0.5 s of unpaused time passes the one-second end.
  Seconds(0.5f);
  EXPECT_TRUE(tween.isDone);
}

TEST_F(Tweens, BeginInstantlySkipsTheDelayAndResetRewinds) {
  TweenValue& tween = Value(Style::Single, 1.0f, 5.0f);
  // With a delay of 5 s, being half way after half a second is possible only if the delay was
  // skipped.
  tween.BeginInstantly();
  Seconds(0.5f);
  EXPECT_TRUE(tween.delayOver);
  EXPECT_NEAR(tween.value, 5.0f, 0.1f);
  // Takes effect at once; no frame is run before the checks.
  tween.Reset();
  EXPECT_EQ(tween.timer, 0.0f);
  EXPECT_EQ(tween.percentComplete, 0.0f);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndAfterTheDelay) {
  struct Case {
    float delay;
    float untilEnd;
  };
  // Without a delay one frame is enough. With 0.3 s, the first 0.15 s must leave the value alone
  // and the further 0.35 s pass the end of the delay.
  for (const Case c : {Case{0.0f, kFrame}, Case{0.3f, 0.35f}}) {
    TweenValue& tween = Value(Style::Single, 0.0f, c.delay);
    tween.value = -1.0f;
    tween.Begin();
    if (c.delay > 0.0f) {
      Seconds(c.delay * 0.5f);
      EXPECT_EQ(tween.value, -1.0f) << "the delay still holds";
    }
    Seconds(c.untilEnd);
    EXPECT_EQ(tween.value, 10.0f) << c.delay;
    EXPECT_TRUE(tween.isDone) << c.delay;
    // With no delay and no duration, a plain timer / totalTime would divide zero by zero.
    EXPECT_TRUE(std::isfinite(tween.percentComplete)) << c.delay;
  }
  // A looping tween of no length at all completes once a frame, and its value is never NaN.
  TweenValue& loop = Value(Style::PingPong, 0.0f);
  int completions = 0;
  Count(loop, completions);
  loop.Begin();
  // Five frames give five completions: a cycle of no length ends once a frame and does not loop on
  // inside it.
  Frames(5);
  EXPECT_EQ(completions, 5);
  EXPECT_TRUE(std::isfinite(loop.value));
}

TEST_F(Tweens, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesStand) {
  TweenValue& game = Value(Style::Single, 1.0f);
  TweenValue& real = Value(Style::Single, 1.0f);
  real.IgnoreTimeScale = true;
  game.Begin();
  real.Begin();
  // Both tweens are begun before time stops, so they differ only in IgnoreTimeScale.
  eng.time.timeScale = 0.0f;
  Seconds(0.5f);
  EXPECT_EQ(game.timer, 0.0f);
  EXPECT_NEAR(real.timer, 0.5f, kNear);
  Seconds(0.6f);
  EXPECT_TRUE(real.isDone);
  EXPECT_TRUE(game.isPlaying);
}

TEST_F(Tweens, PlayOnStartBeginsWithTheComponentsStart) {
  TweenValue& tween = Value(Style::Single, 1.0f);
  // Set after the component was added and still in time, as the start comes with the first frame.
  tween.playOnStart = true;
  EXPECT_FALSE(tween.isPlaying);
  Frames(1);
  EXPECT_TRUE(tween.isPlaying);
}

// [SECTION] Targets

TEST_F(Tweens, AlphaGoesToTheFadeGroupOrElseThePicturesAndToTextAndSprite) {
  struct Case {
    const char* what;
    bool group, image, text, sprite;
  };
  const Case cases[] = {
      {"picture", false, true, false, false},      {"group over a picture", true, true, false, false},
      {"text", false, false, true, false},         {"picture and text", false, true, true, false},
      {"sprite alone", false, false, false, true}, {"sprite beside a picture", false, true, false, true},
  };
  for (const Case& c : cases) {
    engine::GameObject& object = eng.CreateObject(c.what);
    // The targets are added ahead of the tween inside one creation, so they are all on the object
    // when the creation is closed.
    eng.BeginCreation();
    auto* group = c.group ? &object.AddComponent<engine::FadeGroup>() : nullptr;
    auto* image = c.image ? &object.AddComponent<engine::Image>() : nullptr;
    auto* text = c.text ? &object.AddComponent<engine::Text>() : nullptr;
    auto* sprite = c.sprite ? &object.AddComponent<engine::SpriteRenderer>() : nullptr;
    TweenAlpha& fade = object.AddComponent<TweenAlpha>();
    eng.EndCreation();
    fade.duration = 0.5f;
    fade.Begin(1.0f, 0.25f);
    // A tenth of a second longer than the fade, so the checks read its final values.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(fade.value, 0.25f) << c.what;
    if (group) {
      EXPECT_FLOAT_EQ(group->alpha, 0.25f) << c.what;
    }
    if (image) {
      // If the picture faded along with its group, the two alphas would multiply and 0.25 would be
      // drawn as 0.0625.
      EXPECT_FLOAT_EQ(image->color.a, c.group ? 1.0f : 0.25f) << c.what << ": under a group, the group fades";
      EXPECT_FLOAT_EQ(image->color.r, 1.0f) << c.what << ": only the alpha changes";
    }
    if (text) {
      EXPECT_FLOAT_EQ(text->color.a, 0.25f) << c.what;
    }
    if (sprite) {
      // A sprite follows only on an object that has nothing else to fade.
      EXPECT_FLOAT_EQ(sprite->color.a, c.image ? 1.0f : 0.25f) << c.what;
    }
  }
}

TEST_F(Tweens, ColorEndsOnItsEndColourOnEveryTarget) {
  engine::GameObject& object = eng.CreateObject("Tinted");
  eng.BeginCreation();
  auto& image = object.AddComponent<engine::Image>();
  auto& text = object.AddComponent<engine::Text>();
  auto& tint = object.AddComponent<TweenColor>();
  eng.EndCreation();
  EXPECT_EQ(tint.colorResults, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "opaque black by default";
  tint.duration = 0.5f;
  const engine::Color gold{1.0f, 0.8f, 0.2f, 1.0f};
  tint.Begin(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, gold);
  Seconds(0.25f);
  // Blue is checked because it moves, from 1 to 0.2; red is 1 at both ends and would show nothing.
  EXPECT_GT(image.color.b, 0.2f);
  EXPECT_LT(image.color.b, 1.0f);
  Seconds(0.35f);
  // Exact equality holds because the last step lands on the end colour itself, with no blending
  // error left over.
  EXPECT_EQ(image.color, gold);
  EXPECT_EQ(text.color, gold);
  EXPECT_EQ(tint.colorResults, gold);
}

TEST_F(Tweens, RotationTakesTheShortWayRound) {
  struct Case {
    float from, to, rebalancedFrom, midway;
  };
  // When the ends are more than half a turn apart, the start moves by 360. From 350 to 10 it
  // becomes -10, so the middle is 0 and not 180; from 10 to 350 it becomes 370 with its middle at
  // 360. From 30 to 90 is short enough and stays.
  const Case cases[] = {{350.0f, 10.0f, -10.0f, 0.0f}, {10.0f, 350.0f, 370.0f, 360.0f}, {30.0f, 90.0f, 30.0f, 60.0f}};
  for (const Case& c : cases) {
    auto& turn = Make<TweenTransforms>(Style::Single, 1.0f);
    turn.TweenTransformProperty = Property::LocalRotation;
    turn.startingVector = {0.0f, 0.0f, c.from};
    turn.endVector = {0.0f, 0.0f, c.to};
    turn.Begin();
    EXPECT_FLOAT_EQ(turn.startingVector.z, c.rebalancedFrom) << c.from << " to " << c.to;
    Seconds(0.5f);
    // Half the time is also half the way, as the default curve gives 0.5 at 0.5. The angle is read
    // as written, so 360 is not folded to 0.
    EXPECT_NEAR(turn.transform().localEulerAngles.z, c.midway, 0.5f) << c.from << " to " << c.to;
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(turn.transform().localEulerAngles.z, c.to);
  }
  // A start that lands on a full turn leaves the object just short of it.
  auto& full = Make<TweenTransforms>(Style::Single, 1.0f);
  full.TweenTransformProperty = Property::Rotation;
  full.startingVector = {0.0f, 0.0f, 0.0f};
  full.endVector = {0.0f, 0.0f, 270.0f};
  // Called without Begin, so the checks see the correction alone. From 0 to 270 is more than half
  // a turn, so the start becomes 360.
  full.RebalanceRotations();
  EXPECT_FLOAT_EQ(full.startingVector.z, 360.0f);
  EXPECT_FLOAT_EQ(full.transform().localEulerAngles.z, 359.99f);
  // Unless told not to.
  auto& spin = Make<TweenTransforms>(Style::Single, 1.0f);
  spin.TweenTransformProperty = Property::LocalRotation;
  // A full circle needs this: from 0 to 360 is more than half a turn, and the correction would
  // move the start to 360, leaving no turn at all.
  spin.ignoreRebalance = true;
  spin.endVector = {0.0f, 0.0f, 360.0f};
  spin.Begin();
  EXPECT_EQ(spin.startingVector.z, 0.0f);
}

TEST_F(Tweens, TransformsWriteTheChosenProperty) {
  engine::GameObject& parent = eng.CreateObject("Parent");
  // The parent is moved and turned, so writing a local value where a world value is meant, or the
  // other way round, gives a different result.
  parent.transform.localPosition = {100.0f, 0.0f, 0.0f};
  parent.transform.localEulerAngles = {0.0f, 0.0f, 30.0f};
  const engine::Vector3 to{5.0f, 6.0f, 0.0f};
  for (Property property : {Property::Position, Property::LocalPosition, Property::Scale, Property::Rotation}) {
    engine::GameObject& object = eng.CreateObject("Moved", &parent.transform);
    auto& tween = object.AddComponent<TweenTransforms>();
    tween.TweenTransformProperty = property;
    tween.duration = 0.2f;
    tween.Begin({1.0f, 1.0f, 1.0f}, to);
    Seconds(0.3f);
    engine::Transform& t = object.transform;
    switch (property) {
      case Property::Position:
        EXPECT_NEAR(t.position().x, 5.0f, kNear);
        EXPECT_NEAR(t.position().y, 6.0f, kNear);
        break;
      case Property::LocalPosition:
        EXPECT_EQ(t.localPosition, to);
        break;
      case Property::Scale:
        EXPECT_EQ(t.localScale, to);
        break;
      default:
        // The target z is 0, which under a parent turned by 30 degrees takes a local angle of -30.
        EXPECT_NEAR(t.RotationZ(), 0.0f, kNear) << "a world rotation counts the parent's turn";
        break;
    }
  }
}

TEST_F(Tweens, SequenceDrivesItsTweensAndNamesTheLongest) {
  engine::GameObject& holder = eng.CreateObject("Sequence");
  TweenSequence& sequence = holder.AddComponent<TweenSequence>();
  TweenValue& a = Value(Style::Single, 0.3f);
  TweenValue& b = Value(Style::Single, 0.2f);
  sequence.tweenSequence = {engine::Ref<TweenBase>(a), engine::Ref<TweenBase>(b)};
  // Both tweens, 0.3 s and 0.2 s, lie under that threshold, so null is an ordinary answer that a
  // caller has to check for.
  EXPECT_EQ(sequence.GetLongestTween(), nullptr) << "none is longer than 0.4 s: no tween made for nobody";
  sequence.BeginSequence();
  Seconds(0.1f);
  EXPECT_TRUE(a.isPlaying);
  EXPECT_TRUE(b.isPlaying);
  sequence.StopSequence();
  EXPECT_TRUE(a.isDone);
  EXPECT_FALSE(b.isPlaying);
  sequence.ResetAndPlaySequence();
  EXPECT_FALSE(a.isDone);
  EXPECT_EQ(a.timer, 0.0f);
  // The durations are read when the question is asked, so a later change counts.
  a.duration = 2.0f;
  EXPECT_EQ(sequence.GetLongestTween(), &a);
  eng.Destroy(b.gameObject());
  // Lets the destruction go through before the sequence walks its list again.
  Frames(1);
  sequence.BeginSequence();  // a destroyed tween in the list is passed over
  EXPECT_TRUE(a.isPlaying);
}

// [SECTION] Decorations

TEST_F(Tweens, SpinTurnsAWholeCircleOnRealTimeAndSparklesRestDark) {
  engine::GameObject& rays = eng.CreateObject("Rays");
  scenes::AddSpin(rays, 4.0f);
  engine::GameObject& parent = eng.CreateObject("Card");
  engine::GameObject& sparkle = scenes::AddSparkle(parent, {0.0f, 0.0f}, 50.0f, 1.0f, 2.0f);
  auto* glint = sparkle.GetComponent<engine::Image>();
  eng.time.timeScale = 0.0f;  // a paused game
  Seconds(1.0f);
  // A quarter of the four seconds gives 90 degrees only at an even speed; the default easing would
  // have reached 360 × 0.15625, about 56.
  EXPECT_NEAR(rays.transform.localEulerAngles.z, 90.0f, 1.0f) << "a full turn is not taken the short way (none)";
  EXPECT_EQ(glint->color.a, 0.0f) << "dark through its rest";
  // The three checks fall at 1.0, 2.5 and 3.1 s. They fit two seconds of rest and then one of
  // flash, with its peak in the middle.
  Seconds(1.5f);
  EXPECT_GT(glint->color.a, 0.9f) << "bright in the middle of its flash";
  Seconds(0.6f);
  EXPECT_LT(glint->color.a, 0.05f) << "and dark again through the next rest";
}

TEST(Decorations, PulsingPlayButtonStaysPressable) {
  testing_support::GameHarness game;
  game.Frames(3);
  ASSERT_EQ(game.Scene(), "Play");
  engine::GameObject* play = game.Engine().Find("StartGame");
  ASSERT_NE(play, nullptr);
  auto* pulse = play->GetComponent<TweenTransforms>();
  ASSERT_NE(pulse, nullptr);
  // Stops while the button is larger than normal, so the press below meets a target whose scale
  // the tween is still changing.
  game.Step(0.6f);  // mid-swell
  EXPECT_TRUE(pulse->isPlaying);
  EXPECT_GT(play->transform.localScale.x, 1.0f);
  ASSERT_TRUE(game.Press("StartGame"));
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "Menus");
}

}  // namespace
