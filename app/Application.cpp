#include "app/Application.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "devtools/Monkey.h"
#include "devtools/StateDump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Replay.h"
#include "engine/Time.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// SIGTERM and SIGINT end the run the way closing the window does, so a test runner or a support
// script that stops the game still gets its dump, its screenshot and a checkpointed store. The
// handler only sets the flag; the frame loop looks at it between frames.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A second signal takes the default way out, for a run stuck inside a frame.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// A write to a pipe whose reader went away, or past a file-size limit, would otherwise end the
// game on the spot, before its dump and its checkpoint. Ignored, the write fails with EPIPE or
// EFBIG instead, which the store, the dump, the screenshot and the analytics file already report
// and get over.
void IgnoreWriteSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

bool StopRequested() {
  if (stopSignal == 0) return false;
  engine::Log::Info(std::string("stopping on ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
  return true;
}

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Writes the command line's developer settings before any component reads the store.
void ApplyDeveloperSettings(engine::SettingsStore& store, const std::vector<std::string>& settings) {
  for (const std::string& text : settings) {
    std::string problem;
    const std::optional<DeveloperSetting> setting = ParseDeveloperSetting(text, problem);
    if (!setting) {
      engine::Log::Warning("settings: --setting ignored: " + problem);
      continue;
    }
    if (const int* number = std::get_if<int>(&setting->value)) {
      store.SetInt(setting->key, *number);
      engine::Log::Info("settings: " + setting->key + " = " + std::to_string(*number) + " (number)");
    } else {
      const std::string& value = std::get<std::string>(setting->value);
      store.SetString(setting->key, value);
      engine::Log::Info("settings: " + setting->key + " = '" + value + "' (text)");
    }
  }
}

// True when `output` names the live store's database or one of its journal files: writing a
// dump or a screenshot there would overwrite the player's progress.
bool IsStoreFile(const std::filesystem::path& output, const std::filesystem::path& store) {
  if (output.empty() || store.empty()) return false;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(output, error);
  if (error) return false;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path file = store;
    file += suffix;
    const std::filesystem::path live = std::filesystem::weakly_canonical(file, error);
    if (error) continue;
    if (live == target) return true;
    if (std::filesystem::equivalent(target, live, error)) return true;
  }
  return false;
}

// The dump and the screenshot may go anywhere but over the store.
bool OutputsSpareTheStore(const AppOptions& options, const std::filesystem::path& store) {
  const std::pair<const std::filesystem::path&, const char*> outputs[] = {{options.dumpState, "--dump-state"},
                                                                          {options.screenshot, "--screenshot"}};
  for (const auto& [output, option] : outputs) {
    if (!IsStoreFile(output, store)) continue;
    engine::Log::Error(std::string(option) + " " + output.string() +
                       " names a file of the settings store; the run is refused so that the progress is kept");
    return false;
  }
  return true;
}

}  // namespace

std::optional<DeveloperSetting> ParseDeveloperSetting(std::string_view text, std::string& problem) {
  constexpr size_t kLongestKey = 64;
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    problem = "expected KEY=VALUE";
    return std::nullopt;
  }
  const std::string_view key = text.substr(0, equals);
  const std::string_view value = text.substr(equals + 1);
  if (key.empty() || key.size() > kLongestKey) {
    problem = "the key must have 1 to " + std::to_string(kLongestKey) + " characters";
    return std::nullopt;
  }
  for (const char c : key) {
    if (c <= ' ' || c > '~') {
      problem = "the key may hold printable characters only, without spaces";
      return std::nullopt;
    }
  }
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) {
      problem = "the value of " + std::string(key) + " holds a control character";
      return std::nullopt;
    }
  }
  DeveloperSetting setting{.key = std::string(key), .value = std::string(value)};
  const std::string_view digits = !value.empty() && value.front() == '-' ? value.substr(1) : value;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc() && end == value.data() + value.size()) setting.value = number;
  }
  return setting;
}

Application::Application(AppOptions options) : options_(std::move(options)), startMicros_(NowMicros()) {}

Application::~Application() {
  // The engine goes first: its objects stop their voices and drop their textures' pictures.
  engine_.reset();
  platform_.reset();
  if (audioInstalled_) engine::sdl::SdlAudio::Shutdown();
  if (!monkeyStore_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(monkeyStore_, error);
  }
}

namespace {

// A fresh folder for the store of a monkey run; empty (the store then lives in memory) when
// none can be made.
std::filesystem::path MakeMonkeyStore() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "solitaire-monkey-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    engine::Log::Warning("monkey: no folder for the run's store could be made in " + base.string() +
                         "; the run keeps its store in memory");
    return {};
  }
  return pattern;
}

}  // namespace

std::filesystem::path Application::DefaultDataDir() {
  std::string why;
  std::filesystem::path dir = engine::sdl::UserDataFolder("tolvane", "solitaire", &why);
  if (dir.empty()) {
    // The game still runs, as with a bad --data-dir.
    engine::Log::Warning("settings: no user data folder (" + why +
                         "); progress is kept in memory only this session (--data-dir names a folder)");
  }
  return dir;
}

bool Application::StartPlatform() {
  engine::sdl::PlatformOptions platformOptions;
  platformOptions.headless = options_.headless;
  platform_ = std::make_unique<engine::sdl::SdlPlatform>(platformOptions);
  if (!options_.headless && !platform_->Ok()) {
    engine::Log::Error("the game window could not be opened");
    return false;
  }
  // Headless runs keep the silent backend, which still records what was asked.
  if (!options_.headless) audioInstalled_ = engine::sdl::SdlAudio::Install();
  return true;
}

bool Application::Boot() {
  // Before SDL starts, which then leaves the handlers in place instead of adding its own.
  InstallStopSignals();
  IgnoreWriteSignals();
  // Headless runs draw no frame but a screenshot's, and --scene opens on another scene.
  if (!options_.headless && options_.scene.empty()) scenes::DrawTitleAhead();
  if (!StartPlatform()) return false;
  engine::EngineConfig config;
  if (!options_.dataDir.empty()) {
    config.dataDir = options_.dataDir;
  } else if (options_.monkey > 0) {
    // The exerciser spends coins and hearts, wins and loses levels and moves its own clock on
    // by days: none of that belongs in the player's store.
    monkeyStore_ = MakeMonkeyStore();
    config.dataDir = monkeyStore_;
    if (!monkeyStore_.empty()) {
      engine::Log::Info("monkey: no --data-dir, so the run keeps its store in " + monkeyStore_.string() +
                        ", removed at its end; the player's own store is not touched");
    }
  } else {
    config.dataDir = DefaultDataDir();
  }
  config.seed = options_.seed;
  // A monkey run keeps a wall clock of its own, which it moves on, so that the hearts and the
  // gift come back without waiting for the real one.
  if (options_.monkey > 0) {
    monkeyClock_ = std::make_shared<engine::ManualClock>(std::chrono::system_clock::now());
    config.clock = monkeyClock_;
  }
  engine_ = std::make_unique<engine::Engine>(config);
  engine::Engine& engine = *engine_;
  if (!OutputsSpareTheStore(options_, engine.settings().Path())) return false;
  ApplyDeveloperSettings(engine.settings(), options_.settings);

  engine.OnSceneLoaded([this](const std::string& name) {
    if (options_.logScenes) {
      std::printf("%s\n", name.c_str());
      std::fflush(stdout);
    }
  });
  platform_->onEnterBackground = [this] { engine_->settings().Checkpoint(); };
  engine.hooks.openUrl = [this](const std::string& url) { platform_->OpenUrl(url); };
  scenes::BootGame(engine);

  if (!options_.replay.empty()) {
    auto script = engine::ReplayScript::Load(options_.replay);
    if (!script) return false;
    replay_ = std::make_unique<engine::ReplayPlayer>(std::move(*script));
  }

  if (!options_.scene.empty()) {
    // The first scene has asked for the title scene; this load takes its place.
    if (!scenes::OpenByName(engine, options_.scene)) return false;
  }
  lastTicks_ = NowMicros();
  return true;
}

float Application::NextDelta() {
  // A monkey run repeats only on a fixed step.
  if (options_.monkey > 0) return kFrameStep;
  if (!options_.headless) {
    // The window loop sleeps to 60 frames a second; fixed-step runs still count 1/60 s.
    const float paced = platform_->PaceFrame();
    return options_.fixedStep ? kFrameStep : paced;
  }
  if (options_.fixedStep) return kFrameStep;
  const int64_t now = NowMicros();
  const float delta = static_cast<float>(now - lastTicks_) / 1e6f;
  lastTicks_ = now;
  return delta;
}

bool Application::Iterate() {
  platform_->PollEvents(*engine_);
  if (platform_->QuitRequested()) return false;
  if (replay_) replay_->Feed(*engine_);
  engine_->Iterate(NextDelta());
  // Headless frames are drawn only when a screenshot asks for one, at the end.
  if (!options_.headless) platform_->Render(*engine_);
  ++framesRun_;
  // How long the window took to show its first picture (the README's Measuring section).
  if (framesRun_ == 1 && !options_.headless) {
    engine::Log::Info("first frame presented " + std::to_string((NowMicros() - startMicros_) / 1000) +
                      " ms after start");
  }
  if (StopRequested()) return false;
  return options_.frames < 0 || framesRun_ < options_.frames;
}

bool Application::Finish() {
  engine_->settings().Checkpoint();
  if (!options_.dumpState.empty() && !devtools::WriteStateDump(*engine_, options_.dumpState)) return false;
  if (options_.screenshot.empty()) return true;
  platform_->Render(*engine_);
  return platform_->SaveScreenshot(options_.screenshot);
}

int Application::RunMonkey() {
  devtools::MonkeyOptions monkey;
  monkey.events = options_.monkey;
  monkey.seed = options_.seed;
  monkey.clock = monkeyClock_.get();
  const devtools::MonkeyResult result = devtools::RunMonkey(*engine_, monkey, [this] {
    platform_->PollEvents(*engine_);
    if (platform_->QuitRequested()) return false;
    engine_->Iterate(NextDelta());
    if (!options_.headless) platform_->Render(*engine_);
    ++framesRun_;
    return !StopRequested();
  });
  if (!result.ok) {
    std::fputs(devtools::DescribeFailure(result).c_str(), stderr);
    std::fputs(devtools::DescribeReport(result).c_str(), stderr);
    Finish();
    return kMonkeyViolation;
  }
  std::printf("monkey: %d events in %d frames, every invariant held\n", result.eventsRun, framesRun_);
  std::fputs(devtools::DescribeReport(result).c_str(), stdout);
  return Finish() ? 0 : 1;
}

int Application::Run() {
  if (!Boot()) return 1;
  if (options_.monkey > 0) return RunMonkey();
  while (Iterate()) {
  }
  return Finish() ? 0 : 1;
}
