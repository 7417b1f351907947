/*
 * Drives a whole game from a test: boots it on a clock the test controls, then moves time in fixed
 * frames. Gestures go through the engine's input in reference pixels and are followed by a frame
 * that delivers them, so their effects can be checked on return. Objects and world points are
 * turned into screen points first, by the two ScreenPointOf overloads.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <random>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Presentation.h"
#include "engine/UIRect.h"
#include "scenes/Scenes.h"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions options) {
  // Shared with the engine, so moving it through Clock() changes the time the game sees.
  clock_ = std::make_shared<engine::ManualClock>(options.clockStart);
  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  config.clock = clock_;
  engine_ = std::make_unique<engine::Engine>(config);
  scenes::BootGame(*engine_);
}

GameHarness::~GameHarness() = default;

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. The small subtraction absorbs float
// error, so that 0.5 s landing just above 30 doesn't cost an extra frame; Step(0) runs none.
void GameHarness::Step(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-4f))); }

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Iterate(kStep);
}

void GameHarness::OpenPlayScene(Enums::GameScenes variant) {
  // Gives the booted scene a frame before the manager is looked up. Without a manager the type is
  // not set, but the scene still loads.
  Frames(1);
  if (auto manager = GameManager::Instance()) manager->SetGameType(variant);
  Contains::GamePlayScene = Enums::SceneName(variant);
  OpenScene(Contains::GamePlayScene);
}

void GameHarness::OpenScene(const std::string& name) {
  engine_->LoadScene(name);
  Frames(1);
}

engine::Vector2 GameHarness::ScreenPointOf(engine::Vector3 world) {
  return engine::Camera::MappingOf(*engine_).WorldToReference(world);
}

engine::Vector2 GameHarness::ScreenPointOf(const engine::GameObject& object) {
  // An object with a UI rectangle but no screen rectangle falls through to its world position.
  if (object.GetComponent<engine::UIRect>()) {
    if (auto rect = engine::Presentation::Of(*engine_).ScreenRectOf(object)) {
      return {rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
    }
  }
  return ScreenPointOf(object.transform.position());
}

void GameHarness::Tap(const engine::GameObject& object) {
  engine::Presentation::Of(*engine_).input().Tap(ScreenPointOf(object));
  Frames(1);
}

void GameHarness::TapAt(engine::Vector3 world) {
  engine::Presentation::Of(*engine_).input().Tap(ScreenPointOf(world));
  Frames(1);
}

void GameHarness::Drag(const engine::GameObject& object, engine::Vector3 worldTo, int steps) {
  engine::Input& input = engine::Presentation::Of(*engine_).input();
  const engine::Vector2 from = ScreenPointOf(object);
  const engine::Vector2 to = ScreenPointOf(worldTo);
  input.Press(from);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to exactly 1, so the last move ends on the target. With 6 steps the drag
    // takes 8 frames: press, six moves, release. With 0 steps it releases at the target without
    // moving.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frames(1);
  }
  input.Release(to);
  Frames(1);
}

bool GameHarness::Press(const std::string& buttonName) {
  for (const engine::ButtonInfo& button : engine::ListButtons(*engine_)) {
    if (button.name != buttonName) continue;
    engine::Presentation::Of(*engine_).input().Tap(
        {button.rect.x + button.rect.w * 0.5f, button.rect.y + button.rect.h * 0.5f});
    Frames(1);
    return true;
  }
  return false;
}

TempDir::TempDir() {
  std::random_device device;
  // The random number keeps tests running at the same time in separate folders.
  path_ = std::filesystem::temp_directory_path() / ("solitaire-test-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports filesystem errors instead of throwing, since an exception
  // leaving a destructor would end the process.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
