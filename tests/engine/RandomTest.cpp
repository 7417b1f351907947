// Contract tests of the random source: reproducible from a seed, integer ranges half-open,
// float ranges closed, and draws spread evenly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

// Takes the generator by reference, so a second call carries on where the first one stopped.
std::vector<uint32_t> Draw(engine::Random& random, int count) {
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(random.Next());
  return out;
}

TEST(RandomSource, SameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  engine::Random a(42);
  engine::Random b(42);
  engine::Random c(43);
  const auto first = Draw(a, 200);
  EXPECT_EQ(first, Draw(b, 200));
  EXPECT_NE(first, Draw(c, 200));

  // The generator is already 200 draws in, so the sequence repeats only if seeding resets its
  // whole state.
  a.Seed(42);
  EXPECT_EQ(Draw(a, 200), first) << "reseeding restarts the sequence";

  engine::Random zero(0);
  const auto zeros = Draw(zero, 50);
  EXPECT_NE(std::count(zeros.begin(), zeros.end(), 0u), 50) << "seed 0 must not get stuck";
}

TEST(RandomSource, EngineSourceFollowsTheConfiguredSeed) {
  engine::EngineConfig config;
  config.seed = 7;
  std::vector<int> deals[2];
  for (auto& deal : deals) {
    // Built anew on each pass, so both deals start from the configured seed and not from where the
    // other deal ended.
    engine::Engine eng(config);
    for (int i = 0; i < 52; ++i) deal.push_back(eng.random.Range(0, 52));
  }
  EXPECT_EQ(deals[0], deals[1]);
}

struct IntRange {
  int min;
  int max;
};

TEST(RandomSource, IntegerRangeIncludesMinAndExcludesMax) {
  // Covers a range across zero, a range holding a single value, ranges at the limits of int, and
  // one whose width of 2^32 - 1 does not fit in an int.
  const IntRange cases[] = {{0, 2}, {-3, 3}, {5, 6}, {-10, -7}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
  engine::Random random(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    bool sawMin = false;
    for (int i = 0; i < 5000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      sawMin = sawMin || v == c.min;
    }
    // Widened to 64 bits because INT_MAX - INT_MIN overflows int. The minimum is expected only in
    // narrow ranges: with at most six values, 5000 draws practically cannot miss it, while over
    // the full int range they almost surely would.
    if (static_cast<int64_t>(c.max) - c.min <= 10) {
      EXPECT_TRUE(sawMin);
    }
  }
}

TEST(RandomSource, EmptyIntegerRangeGivesMin) {
  engine::Random random(1);
  EXPECT_EQ(random.Range(4, 4), 4);
  // With the bounds reversed the first argument still comes back, even though it is the larger
  // one.
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomSource, FloatRangeStaysWithinBothEnds) {
  engine::Random random(3);
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(random.Range(0.75f, 0.75f), 0.75f);
}

TEST(RandomSource, DrawsSpreadEvenlyOverTheRange) {
  constexpr int kBuckets = 7;
  constexpr int kDraws = 70000;
  engine::Random random(11);
  int ints[kBuckets] = {};
  int floats[kBuckets] = {};
  for (int i = 0; i < kDraws; ++i) {
    ++ints[random.Range(0, kBuckets)];
    const int bucket = static_cast<int>(random.Range(0.0f, 1.0f) * kBuckets);
    // The float range includes its upper end, so a draw of exactly 1.0 gives bucket 7, one past
    // the array, and is counted in bucket 6 instead.
    ++floats[bucket < kBuckets ? bucket : kBuckets - 1];
  }
  // 10000 expected per bucket; five standard deviations is about 470.
  for (int b = 0; b < kBuckets; ++b) {
    EXPECT_NEAR(ints[b], kDraws / kBuckets, 500) << "integer bucket " << b;
    EXPECT_NEAR(floats[b], kDraws / kBuckets, 500) << "float bucket " << b;
  }
}

}  // namespace
