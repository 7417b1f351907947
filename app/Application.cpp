#include "app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A play scene asked for on the command line also selects its variant.
void SelectVariantFor(const std::string& scene) {
  for (int i = 0; i <= ToInt(Enums::GameScenes::Tripeaks); ++i) {
    const auto variant = static_cast<Enums::GameScenes>(i);
    if (Enums::SceneName(variant) != scene) continue;
    if (auto manager = GameManager::Instance()) manager->GameType = variant;
  }
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() = default;

std::filesystem::path Application::DefaultDataDir() {
  char* path = SDL_GetPrefPath("tolvane", "solitaire");
  if (!path) return {};
  std::filesystem::path dir(path);
  SDL_free(path);
  return dir;
}

bool Application::Boot() {
  engine::EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  config.seed = options_.seed;
  engine_ = std::make_unique<engine::Engine>(config);
  engine::Engine& engine = *engine_;

  engine.OnSceneLoaded([this](const std::string& name) {
    if (options_.logScenes) {
      std::printf("%s\n", name.c_str());
      std::fflush(stdout);
    }
  });
  scenes::BootGame(engine);

  if (!options_.scene.empty()) {
    // The first scene has asked for the title scene; this load takes its place.
    if (!engine.LoadScene(options_.scene)) return false;
    Contains::GamePlayScene = options_.scene;
    SelectVariantFor(options_.scene);
  }
  lastTicks_ = NowMicros();
  return true;
}

float Application::NextDelta() {
  if (options_.fixedStep) return kFrameStep;
  const int64_t now = NowMicros();
  const float delta = static_cast<float>(now - lastTicks_) / 1e6f;
  lastTicks_ = now;
  return delta;
}

bool Application::Iterate() {
  engine_->Iterate(NextDelta());
  ++framesRun_;
  return options_.frames < 0 || framesRun_ < options_.frames;
}

int Application::Run() {
  if (!options_.headless) {
    engine::Log::Error("a window needs the presentation layer, which this build does not have; run with --headless");
    return 2;
  }
  if (!Boot()) return 1;
  while (Iterate()) {
  }
  return 0;
}
