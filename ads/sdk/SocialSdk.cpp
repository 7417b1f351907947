/*
 * Stands in for a social SDK's analytics, with all its state in one process-wide record. Init()
 * must be called first and completes in a posted callback; until then activations and events are
 * ignored. An accepted event is kept in memory, logged, and handed to EventFile as one JSON line
 * when an engine with a settings file is running.
 */
#include "ads/sdk/SocialSdk.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ads/sdk/EventFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace ads::sdk {

namespace {

// The recorded names are kept for tests; a long run keeps only the newest.
constexpr std::size_t kKeptEvents = 1000;

struct State {
  bool initialized = false;
  int initCalls = 0;
  int activations = 0;
  std::function<void(bool)> onVisibilityChanged;
  std::vector<std::string> logged;
};

State& Sdk() {
  static State state;
  return state;
}

std::string IsoUtc(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // The time is converted as UTC, which the closing Z states: a time of zero gives
  // 1970-01-01T00:00:00Z. That is 20 characters, well within the buffer.
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void AppendLine(engine::Engine& engine, const std::string& name) {
  const std::filesystem::path& store = engine.settings().Path();
  // Without a settings file there is no folder to write beside, so the event stays in memory and
  // the log only.
  if (store.empty()) return;
  const std::filesystem::path file = store.parent_path() / SocialSdk::kEventFile;
  const nlohmann::json line = {{"event", name}, {"time", IsoUtc(engine.clock().Now())}};
  // The -1 keeps the JSON on one line, non-ASCII characters are escaped, and invalid UTF-8 in a
  // name is replaced where the default handler would throw.
  EventFile::Instance().Append(file, line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
}

}  // namespace

bool SocialSdk::IsInitialized() { return Sdk().initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) {
  State& sdk = Sdk();
  ++sdk.initCalls;
  sdk.onVisibilityChanged = std::move(onVisibilityChanged);
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (!engine) {
    engine::Log::Warning("analytics: the social SDK has no engine to complete on");
    return;
  }
  engine->Post([engine, onInitComplete = std::move(onInitComplete)] {
    // A nonzero setting leaves the SDK uninitialized, yet onInitComplete still runs, so the
    // callback has to ask IsInitialized() for the result.
    Sdk().initialized = engine->settings().GetInt(kInitFailsKey, 0) == 0;
    if (onInitComplete) onInitComplete();
  });
}

void SocialSdk::ActivateApp() {
  if (!Sdk().initialized) return;
  ++Sdk().activations;
  engine::Log::Info("analytics: app activated");
}

void SocialSdk::LogAppEvent(const std::string& name) {
  engine::Contain("analytics event", [&] {
    State& sdk = Sdk();
    if (!sdk.initialized) return;
    // The oldest name makes room: the 1001st event pushes out the first.
    if (sdk.logged.size() >= kKeptEvents) sdk.logged.erase(sdk.logged.begin());
    sdk.logged.push_back(name);
    engine::Log::Info("analytics: " + name);
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) AppendLine(*engine, name);
  });
}

void SocialSdk::TriggerVisibility(bool isGameShown) {
  // Calls a copy, so a callback that runs Init() again can replace the stored function without
  // destroying the one being executed.
  if (auto callback = Sdk().onVisibilityChanged) callback(isGameShown);
}

const std::vector<std::string>& SocialSdk::LoggedEvents() { return Sdk().logged; }

int SocialSdk::InitCalls() { return Sdk().initCalls; }

int SocialSdk::Activations() { return Sdk().activations; }

void SocialSdk::FlushEventFile() { EventFile::Instance().Flush(); }

void SocialSdk::ResetForTests() { Sdk() = State{}; }

}  // namespace ads::sdk
