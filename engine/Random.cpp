/*
 * Produces random numbers from two 64-bit words of state. Seed fills them, Next advances them, and
 * both Range overloads draw through Next, so the order of calls decides which caller gets which
 * number.
 */
#include "engine/Random.h"

namespace engine {

namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
  // An all-zero state would yield zeros forever.
  if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

uint32_t Random::Next() {
  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

int Random::Range(int min, int max) {
  // An empty range uses up no draw.
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // With a span of 10, 2^32 % 10 is 6, so the top six values are drawn again.
  uint64_t r = 0;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(Next()) / 4294967295.0;  // [0, 1]
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
