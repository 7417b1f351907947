/*
 * Supplies the primary video object and the helpers it shares with the fallback source: settings
 * readers that fall back to a default, and DeliverLater, which posts work to the engine's queue
 * until its time has come. A RewardedVideo keeps its phase in a shared State, while queued work
 * holds only weak references to it. Deliver checks that State, the released flag and the owner
 * before each callback, so a video may be released or destroyed with work still queued. The normal
 * order is Load, wait for onLoaded, then Show.
 */
#include "ads/sdk/RewardedVideo.h"

#include <charconv>
#include <cmath>

#include "ads/sdk/VideoPanel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace ads::sdk {

// [SECTION] Developer settings

namespace {

// Upper limit for ReadSeconds: a setting of 7200 gives 3600.
constexpr double kLongestSeconds = 3600.0;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool ReadChoice(const engine::SettingsStore& store, std::string_view key, std::string_view yes, std::string_view no,
                bool defaultValue) {
  // A missing key gives the default silently; only a value that is present but unusable is logged.
  if (!store.HasKey(key)) return defaultValue;
  const std::string value = store.GetString(key, "");
  if (value == yes) return true;
  if (value == no) return false;
  engine::Log::Warning("ad stand-in: setting " + std::string(key) + " is neither " + Quoted(yes) + " nor " +
                       Quoted(no) + "; using " + Quoted(defaultValue ? yes : no));
  return defaultValue;
}

double ReadSeconds(const engine::SettingsStore& store, std::string_view key, double defaultValue) {
  if (!store.HasKey(key)) return defaultValue;
  double seconds = defaultValue;
  bool readable = false;
  // The raw value is needed here because its type decides how it is read: an integer 3 becomes
  // 3.0, a text is parsed, and other types count as unreadable.
  const auto& all = store.All();
  const auto it = all.find(key);
  if (const int* whole = std::get_if<int>(&it->second)) {
    seconds = *whole;
    readable = true;
  } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [at, error] = std::from_chars(begin, end, seconds);
    // The whole text must be used up: "2.5" is accepted, while "2.5s" stops at the s and is
    // refused.
    readable = error == std::errc() && at == end;
  }
  // from_chars also accepts "inf" and "nan", so a parsed value still has to be checked for being
  // finite.
  if (!readable || !std::isfinite(seconds) || seconds < 0.0) {
    engine::Log::Warning("ad stand-in: setting " + std::string(key) + " is not a number of seconds; using " +
                         std::to_string(defaultValue));
    return defaultValue;
  }
  return std::min(seconds, kLongestSeconds);
}

bool ServesWithoutConfig(const engine::SettingsStore& store) { return store.GetInt(keys::kServeWithoutConfig, 0) == 1; }

VideoOutcome ReadOutcome(const engine::SettingsStore& store) {
  if (!store.HasKey(keys::kVideoOutcome)) return VideoOutcome::Player;
  const std::string value = store.GetString(keys::kVideoOutcome, "");
  if (value == "player") return VideoOutcome::Player;
  if (value == "watch") return VideoOutcome::Watch;
  if (value == "close") return VideoOutcome::Close;
  engine::Log::Warning(
      "ad stand-in: setting sdkVideoOutcome is not \"player\", \"watch\" or \"close\"; using "
      "\"player\"");
  return VideoOutcome::Player;
}

// [SECTION] Delivery

namespace {

// Waits in the engine's queue, frame after frame, until it is due.
struct Delivery {
  engine::Engine* engine;
  double due;
  std::weak_ptr<void> alive;
  std::function<void()> fn;

  // Expiry is checked on every pass, so abandoned work leaves the queue without waiting for its
  // time.
  void operator()() {
    if (alive.expired()) return;
    // The tiny margin keeps rounding in the clock from costing an extra frame. Work posted at 10.0
    // with a delay of 1.0 is due at 11.0 and posts a copy of itself until the clock gets there.
    if (engine->time.unscaledTime + 1e-9 < due) {
      engine->Post(*this);
      return;
    }
    fn();
  }
};

}  // namespace

void DeliverLater(engine::Engine& engine, double seconds, std::weak_ptr<void> alive, std::function<void()> fn) {
  // A negative delay counts as zero, and even then the work is posted rather than run here.
  engine.Post(Delivery{&engine, engine.time.unscaledTime + std::max(0.0, seconds), std::move(alive), std::move(fn)});
}

// [SECTION] The video object

struct RewardedVideo::State {
  enum class Phase { Idle, Loading, Loaded, Failed, Showing, Shown };
  Phase phase = Phase::Idle;
  bool released = false;
  // Tells an object that never had an owner, whose callbacks may fire, from one whose owner is
  // gone, whose callbacks may not.
  bool hasOwner = false;
  engine::Ref<engine::GameObject> owner;
  RewardedVideo* self = nullptr;  // cleared when the object goes
};

namespace {
uint64_t gNextSerial = 1;
}

RewardedVideo::Counters& RewardedVideo::Calls() {
  static Counters counters;
  return counters;
}

RewardedVideo::RewardedVideo(std::string placementId)
    : placementId_(std::move(placementId)), serial_(gNextSerial++), state_(std::make_shared<State>()) {
  state_->self = this;
  ++Calls().created;
}

// Release sets the flag, and clearing self covers a State that a running delivery still holds.
RewardedVideo::~RewardedVideo() {
  Release();
  state_->self = nullptr;
}

void RewardedVideo::RegisterOwner(engine::GameObject& owner) {
  state_->owner = engine::Ref<engine::GameObject>(owner);
  state_->hasOwner = true;
}

// Queues fn behind the checks that make a late callback harmless; without a running engine nothing
// is queued.
void RewardedVideo::Deliver(double seconds, std::function<void(State&)> fn) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (!engine) return;
  std::weak_ptr<State> weak = state_;
  DeliverLater(*engine, seconds, weak, [weak, fn = std::move(fn)] {
    // The lock keeps the State alive while fn runs, since a callback may destroy the video that
    // owns it.
    const std::shared_ptr<State> state = weak.lock();
    if (!state || state->released || !state->self) return;
    if (state->hasOwner && !state->owner) return;
    fn(*state);
  });
}

void RewardedVideo::Load() {
  // Loading and Showing block a new load; after a failure or a finished showing the same object
  // may load again.
  if (state_->released || state_->phase == State::Phase::Loading || state_->phase == State::Phase::Showing) return;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (!engine) return;
  ++Calls().loads;
  state_->phase = State::Phase::Loading;
  const engine::SettingsStore& store = engine->settings();
  const bool ok = ReadChoice(store, keys::kPrimaryLoad, "ok", "fail", true);
  const double seconds = ReadSeconds(store, keys::kPrimaryLoadSeconds, 1.0);
  // Callbacks are copied before they run: a callback may release its own object.
  Deliver(seconds, [ok](State& state) {
    if (state.phase != State::Phase::Loading) return;
    RewardedVideo& video = *state.self;
    if (ok) {
      state.phase = State::Phase::Loaded;
      if (auto callback = video.onLoaded) callback();
    } else {
      state.phase = State::Phase::Failed;
      if (auto callback = video.onFailed) callback("No fill (stand-in set to fail)");
    }
  });
}

bool RewardedVideo::Show() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  // These refusals leave the phase alone, so a loaded video stays usable while another one is
  // playing.
  if (!engine || !IsValid() || VideoPanel::Current()) return false;
  const engine::SettingsStore& store = engine->settings();
  if (!ReadChoice(store, keys::kPrimaryShow, "ok", "fail", true)) {
    // An expired video: it is spent without playing.
    state_->phase = State::Phase::Shown;
    return false;
  }
  ++Calls().shows;
  state_->phase = State::Phase::Showing;
  // Queued before the panel starts, which keeps the impression ahead of the completed and closed
  // events.
  Deliver(0.0, [](State& state) {
    if (auto callback = state.self->onImpression) callback();
  });
  std::weak_ptr<State> weak = state_;
  VideoPanel::Play(*engine, ReadSeconds(store, keys::kVideoSeconds, 5.0), ReadOutcome(store),
                   [this, weak](VideoPanel::End end) {
                     const std::shared_ptr<State> state = weak.lock();
                     // This check must come before Deliver is called, because Deliver goes through
                     // the captured this pointer.
                     if (!state || !state->self) return;
                     state->phase = State::Phase::Shown;
                     // Completion is queued before the close, and an early close skips it, so only
                     // a fully watched video reports onCompleted.
                     if (end == VideoPanel::End::Watched) {
                       Deliver(0.0, [](State& s) {
                         if (auto callback = s.self->onCompleted) callback();
                       });
                     }
                     Deliver(0.0, [](State& s) {
                       if (auto callback = s.self->onClosed) callback();
                     });
                   });
  return true;
}

void RewardedVideo::Release() {
  if (state_->released) return;
  state_->released = true;
  // Counted once per object, because a second Release, such as the destructor's, returns above.
  ++Calls().releases;
  // A video on screen that belongs to no one any more stops; its end is not reported.
  if (state_->phase == State::Phase::Showing) state_->phase = State::Phase::Shown;
}

bool RewardedVideo::IsValid() const { return !state_->released && state_->phase == State::Phase::Loaded; }

bool RewardedVideo::IsLoading() const { return !state_->released && state_->phase == State::Phase::Loading; }

}  // namespace ads::sdk
