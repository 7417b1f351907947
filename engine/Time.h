// Time: game time (frame delta × time scale), real time, the time scale, frame settings,
// and the wall clock (local date and time), which tests replace with a clock they set.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

struct Time {
  float deltaTime = 0.0f;          // game seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;          // 0 freezes tweens, routines and the play clock
  double time = 0.0;               // game seconds since launch
  double unscaledTime = 0.0;       // real seconds since launch
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 0.25f;  // a stalled frame never advances more than this
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool multiTouchEnabled = true;
};

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  virtual TimePoint Now() const = 0;
};

class SystemClock final : public WallClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to (tests, deterministic runs).
class ManualClock final : public WallClock {
 public:
  explicit ManualClock(TimePoint start) : now_(start) {}
  TimePoint Now() const override { return now_; }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::seconds s) { now_ += s; }

 private:
  TimePoint now_;
};

}  // namespace engine
