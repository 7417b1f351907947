#include "support/GameHarness.h"

#include <cmath>
#include <random>

#include "scenes/Scenes.h"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions options) {
  clock_ = std::make_shared<engine::ManualClock>(options.clockStart);
  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  config.clock = clock_;
  engine_ = std::make_unique<engine::Engine>(config);
  scenes::BootGame(*engine_);
}

GameHarness::~GameHarness() = default;

void GameHarness::Step(float seconds) {
  Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-4f)));
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Iterate(kStep);
}

TempDir::TempDir() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() / ("solitaire-test-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
