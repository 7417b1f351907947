// Random: the one seedable random source of the game. Same seed, same sequence, on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);

  // Uniform integer in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  uint32_t Next();

 private:
  uint64_t state_[2] = {0, 0};
};

}  // namespace engine
