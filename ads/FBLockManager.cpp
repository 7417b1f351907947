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
  if (instance.Unchecked() != this) return;
  instance.Reset();
  // The run's events are in their file, and any trouble with it in the log, before the game goes.
  SocialSdk::FlushEventFile();
}

void FBLockManager::InitCallback() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    engine::Log::Warning("analytics: the social SDK failed to initialise; events are not recorded this run");
  }
}

void FBLockManager::OnVisibilityChanged(bool isGameShown) {
  // Hidden, the game holds its time; shown again it gives back only that hold, so a game paused
  // under its pause panel or behind a video stays held by them. A hide twice in a row, or a show
  // without a hide, changes nothing more.
  engine::Time& time = GetEngine().time;
  if (!isGameShown) {
    time.Hold(engine::TimeHold::AppHidden);
    return;
  }
  time.Release(engine::TimeHold::AppHidden);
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
