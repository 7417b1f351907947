/*
 * Imitates a video SDK as a small state machine: Idle, Loading, Loaded, Showing and back to Idle.
 * Load() and Show() read the developer settings, start the work and return; results arrive later
 * through DeliverLater() and are raised as events. Every delayed step carries a weak pointer to
 * generation_, so destroying the component cancels what is pending. A video can be shown once, and
 * the next needs a new Load().
 */
#include "ads/sdk/FallbackRewardedVideo.h"

#include "ads/sdk/RewardedVideo.h"
#include "ads/sdk/VideoPanel.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace ads::sdk {

engine::Ref<FallbackRewardedVideo> FallbackRewardedVideo::Instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (!engine) return {};
  // The kept object counts only for the engine that made it; under another engine a new one is
  // created and replaces it.
  if (instance_ && &instance_->GetEngine() == engine) return instance_;
  engine::GameObject& object = engine->CreateObject(kObjectName);
  object.DontDestroyOnLoad();
  instance_ = engine::Ref<FallbackRewardedVideo>(object.AddComponent<FallbackRewardedVideo>());
  return instance_;
}

void FallbackRewardedVideo::OnDestroy() {
  // Whatever is still on its way is dropped with the object.
  generation_.reset();
  // Clears the shared reference only if it still names this object, so the instance of a later
  // engine survives the destruction of an older one.
  if (instance_.Unchecked() == this) instance_.Reset();
}

void FallbackRewardedVideo::Load(const AdRequest& request, const std::string& adUnitId) {
  (void)request;
  if (phase_ != Phase::Idle) return;
  if (adUnitId.empty()) {
    engine::Log::Warning("fallback video stand-in: a load without an ad unit id is refused");
    return;
  }
  ++loads;
  lastAdUnitId = adUnitId;
  phase_ = Phase::Loading;
  const engine::SettingsStore& store = GetEngine().settings();
  // The result and the delay are read now, so changing the settings during the load does not
  // affect it.
  const bool ok = ReadChoice(store, keys::kFallbackLoad, "ok", "fail", true);
  const double seconds = ReadSeconds(store, keys::kFallbackLoadSeconds, 1.0);
  engine::Ref<FallbackRewardedVideo> self(*this);
  DeliverLater(GetEngine(), seconds, generation_, [self, ok] {
    if (!self || self->phase_ != Phase::Loading) return;
    if (ok) {
      self->phase_ = Phase::Loaded;
      return;
    }
    self->phase_ = Phase::Idle;
    self->OnFailedToLoad.Raise("No fill (stand-in set to fail)");
  });
}

bool FallbackRewardedVideo::IsLoaded() const { return phase_ == Phase::Loaded; }

bool FallbackRewardedVideo::Show() {
  if (phase_ != Phase::Loaded || VideoPanel::Current()) return false;
  const engine::SettingsStore& store = GetEngine().settings();
  if (!ReadChoice(store, keys::kFallbackShow, "ok", "fail", true)) {
    phase_ = Phase::Idle;  // an expired video
    return false;
  }
  ++shows;
  phase_ = Phase::Showing;
  // The callbacks capture this number by value, so a late reward still names its own video after
  // shownVideo_ has moved on.
  const uint64_t video = ++shownVideo_;
  const bool closedFirst = ReadChoice(store, keys::kFallbackRewardOrder, "closedFirst", "rewardedFirst", false);
  engine::Ref<FallbackRewardedVideo> self(*this);
  // Held weakly on purpose: a shared copy in the callback would keep the token alive after
  // OnDestroy() has reset it.
  std::weak_ptr<int> alive = generation_;
  VideoPanel::Play(GetEngine(), ReadSeconds(store, keys::kVideoSeconds, 5.0), ReadOutcome(store),
                   [self, alive, closedFirst, video](VideoPanel::End end) {
                     if (!self || alive.expired()) return;
                     // The phase is Idle before any event goes out, so a handler of OnClosed or
                     // OnRewarded can call Load() at once.
                     self->phase_ = Phase::Idle;
                     const bool watched = end == VideoPanel::End::Watched;
                     auto rewarded = [self, video] {
                       if (self) self->OnRewarded.Raise(video);
                     };
                     auto closed = [self, video] {
                       if (self) self->OnClosed.Raise(video);
                     };
                     engine::Engine& engine = self->GetEngine();
                     if (watched && !closedFirst) DeliverLater(engine, 0.0, alive, rewarded);
                     DeliverLater(engine, 0.0, alive, closed);
                     // The late reward comes a frame after the close.
                     if (watched && closedFirst) DeliverLater(engine, 0.02, alive, rewarded);
                   });
  return true;
}

}  // namespace ads::sdk
