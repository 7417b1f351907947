// Contract tests of the easing table: every curve starts at 0 and lands exactly on 1, has no
// jumps, rises steadily where the curve is meant to, and survives NaN and out-of-range input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/Easing.h"

namespace {

using engine::Ease;

// Back, elastic and bounce overshoot or swing on purpose; every other curve only rises.
bool Rises(Ease ease) {
  // A curve added to the enum falls into the default branch and is then held to the strict rise
  // test below, so one that swings back has to be listed here.
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
      return false;
    default:
      return true;
  }
}

// The loops and the parameter range turn 0 to kCurveCount - 1 back into Ease values, which works
// as long as the enum runs from 0 without gaps and Count comes last.
constexpr int kCurveCount = static_cast<int>(Ease::Count);
constexpr int kSamples = 2000;

class EasingCurves : public ::testing::TestWithParam<int> {
 protected:
  Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EasingCurves, StartsAtZeroAndEndsExactlyAtOne) {
  EXPECT_EQ(engine::Evaluate(ease(), 0.0f), 0.0f);
  EXPECT_EQ(engine::Evaluate(ease(), 1.0f), 1.0f);
}

// The steepest smooth curve (elastic) climbs about 21 per unit; the circular ones meet an end
// with a vertical tangent, like a square root. Anything steeper is a typo in a formula.
float MaxStep(Ease ease) {
  // With 2000 samples h is 0.0005, so an ordinary curve may move 30 * 0.0005 = 0.015 per sample. A
  // circle leaves its vertical tangent by about sqrt(2h) = 0.032 in one step, and 1.5 times that
  // gives 0.047. Both limits follow kSamples.
  constexpr float h = 1.0f / kSamples;
  const bool circular = ease == Ease::InCirc || ease == Ease::OutCirc || ease == Ease::InOutCirc;
  return circular ? 1.5f * std::sqrt(2.0f * h) : 30.0f * h;
}

TEST_P(EasingCurves, HasNoJumpAnywhereIncludingNextToTheEnds) {
  // Both ends are sampled too, so a curve whose exact end values do not meet its formula in
  // between shows up as a jump.
  float previous = engine::Evaluate(ease(), 0.0f);
  for (int i = 1; i <= kSamples; ++i) {
    const float t = static_cast<float>(i) / kSamples;
    const float value = engine::Evaluate(ease(), t);
    ASSERT_TRUE(std::isfinite(value)) << "t=" << t;
    ASSERT_LE(std::fabs(value - previous), MaxStep(ease())) << "t=" << t;
    previous = value;
  }
}

TEST_P(EasingCurves, ClampsOutOfRangeInputAndTurnsNaNIntoTheStart) {
  // NaN compares false with everything, so a clamp made of plain less-than and greater-than tests
  // would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(engine::Evaluate(ease(), nan), 0.0f);
  EXPECT_EQ(engine::Evaluate(ease(), -0.5f), 0.0f);
  EXPECT_EQ(engine::Evaluate(ease(), -inf), 0.0f);
  EXPECT_EQ(engine::Evaluate(ease(), 1.5f), 1.0f);
  EXPECT_EQ(engine::Evaluate(ease(), inf), 1.0f);
}

// gtest builds the test names from these strings, so EaseName has to give letters, digits or
// underscores, and no two curves may share one.
INSTANTIATE_TEST_SUITE_P(Easing, EasingCurves, ::testing::Range(0, kCurveCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(engine::EaseName(static_cast<Ease>(info.param)));
                         });

TEST(EasingShapes, MonotoneCurvesOnlyRiseAndNeverOvershoot) {
  for (int curve = 0; curve < kCurveCount; ++curve) {
    const Ease ease = static_cast<Ease>(curve);
    if (!Rises(ease)) continue;
    SCOPED_TRACE(engine::EaseName(ease));
    // Starting from 0 also rejects a first sample below the start. Equal neighbours pass, since a
    // flat stretch can round to the same float.
    float previous = 0.0f;
    for (int i = 1; i <= kSamples; ++i) {
      const float t = static_cast<float>(i) / kSamples;
      const float value = engine::Evaluate(ease, t);
      ASSERT_GE(value, previous) << "t=" << t;
      ASSERT_LE(value, 1.0f) << "t=" << t;
      previous = value;
    }
  }
}

TEST(EasingShapes, SymmetricCurvesPassThroughTheMiddleAndInIsTheMirrorOfOut) {
  const Ease triples[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},   {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
  // For the quadratic pair at t = 0.25, in gives 0.0625 and out at 0.75 gives 0.9375, which add up
  // to 1.
  for (const auto& [in, out, inOut] : triples) {
    SCOPED_TRACE(engine::EaseName(inOut));
    EXPECT_NEAR(engine::Evaluate(inOut, 0.5f), 0.5f, 1e-4f);
    for (const float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
      EXPECT_NEAR(engine::Evaluate(in, t), 1.0f - engine::Evaluate(out, 1.0f - t), 1e-4f) << "t=" << t;
      EXPECT_NEAR(engine::Evaluate(inOut, t), 1.0f - engine::Evaluate(inOut, 1.0f - t), 1e-4f) << "t=" << t;
    }
  }
  EXPECT_NEAR(engine::Evaluate(Ease::Linear, 0.3f), 0.3f, 1e-6f);
}

TEST(EasingShapes, EveryCurveHasItsOwnName) {
  std::set<std::string> names;
  // The set drops duplicates, so two curves sharing a name make it smaller than the count.
  for (int i = 0; i < kCurveCount; ++i) names.insert(engine::EaseName(static_cast<Ease>(i)));
  EXPECT_EQ(static_cast<int>(names.size()), kCurveCount);
  EXPECT_EQ(names.count("Unknown"), 0u);
  EXPECT_STREQ(engine::EaseName(Ease::Count), "Unknown");
}

}  // namespace
