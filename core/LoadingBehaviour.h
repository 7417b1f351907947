// LoadingBehaviour: the loading screen through which every scene change goes. ShowLoading
// switches the overlay on at opacity 0, runs the load routine (whose only step asks for the
// scene and switches the overlay off again) and so replaces the current scene at the end of
// the frame.
#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/Routine.h"

class LoadingBehaviour : public Singleton<LoadingBehaviour> {
 public:
  // The overlay's object; its fade group and information text live on it.
  engine::Ref<engine::GameObject> overlay;
  std::function<void()> OnStartLoading;

  void ShowLoading(std::string sceneLoad, bool isFade, bool isUseSplashScreen, std::string message);
  bool IsOverlayActive() const;

 private:
  engine::Routine LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen);
};
