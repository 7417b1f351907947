// VariantRules: the variant being played, and the calls through which the shared table
// components (GamePlay, PlayingZone, HintZone, CardBehaviour) reach the rules object of that
// variant. Each component holds one rules object per variant, of which only the played one
// is made; a call for a variant whose object is missing gives the caller's fallback.
#pragma once

#include <memory>

#include "core/Enums.h"

// GameManager's GameType; Menus when there is no game manager.
Enums::GameScenes PlayedVariant();

// Makes the played variant's rules object unless it exists; false when no variant is played.
template <class K, class S, class T, class... Args>
bool MakePlayedRules(std::unique_ptr<K>& k, std::unique_ptr<S>& s, std::unique_ptr<T>& t, Args&... args) {
  switch (PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      if (!k) k = std::make_unique<K>(args...);
      return true;
    case Enums::GameScenes::Spider:
      if (!s) s = std::make_unique<S>(args...);
      return true;
    case Enums::GameScenes::Tripeaks:
      if (!t) t = std::make_unique<T>(args...);
      return true;
    default:
      return false;
  }
}

// fn(rules) on the played variant's rules object, or fallback.
template <class R, class K, class S, class T, class Fn>
R AskPlayedRules(const std::unique_ptr<K>& k, const std::unique_ptr<S>& s, const std::unique_ptr<T>& t, R fallback,
                 Fn&& fn) {
  switch (PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      return k ? fn(*k) : fallback;
    case Enums::GameScenes::Spider:
      return s ? fn(*s) : fallback;
    case Enums::GameScenes::Tripeaks:
      return t ? fn(*t) : fallback;
    default:
      return fallback;
  }
}

template <class K, class S, class T, class Fn>
void DoPlayedRules(const std::unique_ptr<K>& k, const std::unique_ptr<S>& s, const std::unique_ptr<T>& t, Fn&& fn) {
  AskPlayedRules(k, s, t, 0, [&](auto& rules) {
    fn(rules);
    return 0;
  });
}
