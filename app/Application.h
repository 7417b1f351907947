// Application: the solitaire program around the engine. It owns the engine, registers the
// scenes, boots the first scene and runs frames. Iterate() is one frame: the desktop loop,
// the headless loop and tests all drive the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Engine;
class ManualClock;
class ReplayPlayer;
namespace sdl {
class SdlPlatform;
}
}  // namespace engine

struct AppOptions {
  std::filesystem::path dataDir;  // empty: the user's data folder
  bool headless = false;
  int frames = -1;  // quit after this many frames; -1: run until closed
  bool fixedStep = false;
  uint64_t seed = 0x5eed;
  std::string scene;  // load this scene instead of the title scene
  bool logScenes = false;
  std::filesystem::path screenshot;
  std::filesystem::path replay;
  std::filesystem::path dumpState;
  int monkey = 0;                     // random pointer events to play, checking the invariants after each; 0: none
  std::vector<std::string> settings;  // KEY=VALUE pairs written to the settings store before the first scene
};

// A developer setting from the command line: KEY=VALUE. The key is 1..64 printable characters
// without spaces or "="; the value is stored as an integer when it is a plain decimal number
// (an optional "-" and digits, within int), else as text.
struct DeveloperSetting {
  std::string key;
  std::variant<int, std::string> value;
};
// The setting, or the problem with the text in `problem`.
std::optional<DeveloperSetting> ParseDeveloperSetting(std::string_view text, std::string& problem);

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Builds the first scene. Returns false when the program cannot run (reason logged).
  bool Boot();
  // One frame. Returns false when the program should quit.
  bool Iterate();
  // Boot, then frames until quit. Returns the exit status.
  int Run();

  // Exit status of a run whose monkey found a broken invariant.
  static constexpr int kMonkeyViolation = 3;

  engine::Engine& GetEngine() { return *engine_; }

 private:
  static std::filesystem::path DefaultDataDir();
  bool StartPlatform();
  float NextDelta();
  bool Finish();
  int RunMonkey();

  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::ManualClock> monkeyClock_;  // the wall clock of a monkey run
  // The store of a monkey run given no --data-dir: a fresh folder, removed at the end.
  std::filesystem::path monkeyStore_;
  std::unique_ptr<engine::sdl::SdlPlatform> platform_;
  std::unique_ptr<engine::ReplayPlayer> replay_;
  bool audioInstalled_ = false;
  int framesRun_ = 0;
  int64_t lastTicks_ = 0;
  int64_t startMicros_ = 0;
};
