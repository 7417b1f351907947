#include "ads/FBLockManager.h"

#include <fmt/format.h>

#include "ads/sdk/SocialSdk.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using ads::sdk::SocialSdk;

void FBLockManager::Awake() {
  // A later scene's copy destroys its object here: the first one keeps the connection, and the
  // SDK is not set up again.
  RegisterInstance(instance, *this, true);
  if (instance.Unchecked() != this) return;
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  engine::Ref<FBLockManager> self(*this);
  SocialSdk::Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnVisibilityChanged(isGameShown);
      });
}

void FBLockManager::OnDestroy() {
  if (instance.Unchecked() == this) instance.Reset();
}

void FBLockManager::InitCallback() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    engine::Log::Warning("analytics: the social SDK failed to initialise; events are not recorded this run");
  }
}

void FBLockManager::OnVisibilityChanged(bool isGameShown) {
  engine::Time& time = GetEngine().time;
  if (!isGameShown) {
    // Hidden twice in a row: the first hide holds the scale to give back.
    if (!scaleBeforeHidden_) scaleBeforeHidden_ = time.timeScale;
    time.timeScale = 0.0f;
    return;
  }
  // Shown again: the game gets back the scale it had (a game paused under its pause panel stays
  // paused); a show without a hide changes nothing.
  if (scaleBeforeHidden_) time.timeScale = *scaleBeforeHidden_;
  scaleBeforeHidden_.reset();
}

void FBLockManager::LogEvent(const std::string& name) {
  // Before (or after a failed) initialisation the event is dropped; nothing is queued.
  if (!SocialSdk::IsInitialized()) return;
  SocialSdk::LogAppEvent(name);
}

void FBLockManager::logEventVideoFreeCoins() { LogEvent("WatchVideoFreeCoins"); }

void FBLockManager::logEventVideoHeart() { LogEvent("WatchVideoHeart"); }

void FBLockManager::logEventVideoMove() { LogEvent("WatchVideoMove"); }

void FBLockManager::logEventVideox2Coins() { LogEvent("WatchVideoX2Coin"); }

void FBLockManager::logEventGame(int level) { LogEvent(fmt::format("PlayLevel:{}", level)); }
