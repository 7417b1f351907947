// LoadingBehaviour: the loading screen through which every scene change goes. ShowLoading
// switches the overlay on at opacity 0, runs the load routine (whose only step asks for the
// scene and switches the overlay off again) and so replaces the current scene at the end of
// the frame.
#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/FadeGroup.h"
#include "engine/Routine.h"
#include "engine/Text.h"

class LoadingBehaviour : public Singleton<LoadingBehaviour> {
 public:
  // The overlay's fade group (its object is the overlay) and its information text.
  engine::Ref<engine::FadeGroup> canvasGroup;
  engine::Ref<engine::Text> UILoadingInformation;
  std::function<void()> OnStartLoading;

  void ShowLoading(std::string sceneLoad, bool isFade, bool isUseSplashScreen, std::string message);
  bool IsOverlayActive() const;
  // True while a scene load is already asked for. A press that would ask for another does
  // nothing then: the scene it belongs to is about to go, and its effects (a sound, a routine,
  // stored values) would only pile up, a replay of thousands of presses in one frame included.
  static bool IsLoadPending();

 private:
  engine::Routine LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen);
};
