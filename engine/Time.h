// Time: game time (frame delta × time scale), real time, the time scale, frame settings,
// and the wall clock (local date and time), which tests replace with a clock they set.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// The reasons the game holds its time. Each takes and gives back its own hold; the game's time
// runs again only when no hold is left, in whatever order they were taken and given back.
enum class TimeHold : uint8_t { PausePanel, Video, AppHidden };

struct Time {
  float deltaTime = 0.0f;          // game seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  // 0 freezes tweens, routines and the play clock. The game sets it only through the holds below;
  // engine tests set it directly.
  float timeScale = 1.0f;
  double time = 0.0;          // game seconds since launch
  double unscaledTime = 0.0;  // real seconds since launch
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 0.25f;  // a stalled frame never advances more than this
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool multiTouchEnabled = true;

  // Takes the hold of this reason (a second take of the same reason changes nothing): time stops.
  void Hold(TimeHold reason) {
    holds |= Bit(reason);
    timeScale = 0.0f;
  }
  // Gives back the hold of this reason; time runs again when it was the last one.
  void Release(TimeHold reason) {
    if ((holds & Bit(reason)) == 0) return;
    holds &= static_cast<uint8_t>(~Bit(reason));
    if (holds == 0) timeScale = 1.0f;
  }
  bool IsHeld(TimeHold reason) const { return (holds & Bit(reason)) != 0; }
  bool IsHeld() const { return holds != 0; }

  uint8_t holds = 0;  // one bit per TimeHold

 private:
  static constexpr uint8_t Bit(TimeHold reason) { return static_cast<uint8_t>(1u << static_cast<unsigned>(reason)); }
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
