// FBLockManager: the analytics connection. It initialises the social SDK once per run, reports
// the app as activated, holds the game's time while the SDK's own screens cover it (its own
// hold, given back when the game shows again), and logs the game's named events. Events asked for before the SDK
// is initialised are dropped.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class FBLockManager : public engine::Component {
 public:
  // The one live analytics connection; empty before the first one woke.
  static inline engine::Ref<FBLockManager> instance;

  void logEventVideoFreeCoins();  // "WatchVideoFreeCoins": reward codes 1, 3, 5, 8
  void logEventVideoHeart();      // "WatchVideoHeart": reward codes 2, 4
  void logEventVideoMove();       // "WatchVideoMove": reward code 6
  void logEventVideox2Coins();    // "WatchVideoX2Coin": reward code 7
  void logEventGame(int level);   // "PlayLevel:<level>": a Klondike level opened from the menu

  void InitCallback();
  void OnVisibilityChanged(bool isGameShown);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LogEvent(const std::string& name);
};
