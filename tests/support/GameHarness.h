// GameHarness: the headless game for tests. Boots the first scene with a memory-only (or
// temporary) settings store, a fixed frame step, a seed and a wall clock the test sets, then
// lets the test step time and read any component.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

struct HarnessOptions {
  std::filesystem::path dataDir;  // empty: memory-only store
  uint64_t seed = 1234;
  // 2026-03-01 10:00:00 UTC unless a test says otherwise.
  std::chrono::system_clock::time_point clockStart = std::chrono::system_clock::time_point{} +
                                                     std::chrono::seconds(1772359200);
};

class GameHarness {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();

  engine::Engine& Engine() { return *engine_; }
  engine::ManualClock& Clock() { return *clock_; }

  // Advances the game by whole fixed frames covering at least the given seconds.
  void Step(float seconds);
  void Frames(int count);
  const std::string& Scene() const { return engine_->ActiveSceneName(); }

 private:
  std::shared_ptr<engine::ManualClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
};

// A folder under the system's temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
