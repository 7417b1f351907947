// GameHarness: the headless game for tests. Boots the first scene with a memory-only (or
// temporary) settings store, a fixed frame step, a seed and a wall clock the test sets, then
// lets the test step time and read any component.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace testing_support {

struct HarnessOptions {
  std::filesystem::path dataDir;  // empty: memory-only store
  uint64_t seed = 1234;
  // 2026-03-01 10:00:00 UTC unless a test says otherwise.
  std::chrono::system_clock::time_point clockStart =
      std::chrono::system_clock::time_point{} + std::chrono::seconds(1772359200);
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

  // Picks the variant (as the menu does) and loads its play scene; returns after the frame
  // in which the scene was built and started.
  void OpenPlayScene(Enums::GameScenes variant);
  // Loads any scene by name at the end of the next frame.
  void OpenScene(const std::string& name);

  // The player's hand. Each gesture is delivered in the frame that follows it.
  // Where an object is on screen, in reference pixels: its UI rectangle's centre, else its
  // world position through the main camera.
  engine::Vector2 ScreenPointOf(const engine::GameObject& object);
  engine::Vector2 ScreenPointOf(engine::Vector3 world);
  void Tap(const engine::GameObject& object);
  void TapAt(engine::Vector3 world);
  // Press on the object, move to the world point in a few steps (one frame each), release.
  void Drag(const engine::GameObject& object, engine::Vector3 worldTo, int steps = 6);
  // Taps the first active, interactable button of that name; false when there is none.
  bool Press(const std::string& buttonName);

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
