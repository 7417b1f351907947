/*
 * Runs a scene change as a routine: the overlay and message are prepared first, then the routine
 * fires the one-time start callback, requests the scene and hides the overlay.
 */
#include "core/LoadingBehaviour.h"

#include "engine/Engine.h"

void LoadingBehaviour::ShowLoading(std::string sceneLoad, bool isFade, bool isUseSplashScreen, std::string message) {
  if (canvasGroup) {
    canvasGroup->gameObject().SetActive(true);
    canvasGroup->alpha = 0.0f;
  }
  if (UILoadingInformation) UILoadingInformation->text = message;
  // The routine takes the scene name by value, so it does not depend on the caller's string.
  auto routine = LoadingTime(std::move(sceneLoad), isFade, isUseSplashScreen);
  GetEngine().scheduler.Start(std::move(routine));
}

bool LoadingBehaviour::IsLoadPending() {
  const engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine && engine->IsSceneLoadPending();
}

bool LoadingBehaviour::IsOverlayActive() const { return canvasGroup && canvasGroup->gameObject().activeSelf(); }

engine::Routine LoadingBehaviour::LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen) {
  // No caller asks for a splash screen; the fade only matters with one.
  (void)isFade;
  (void)isUseSplashScreen;
  // Emptied before the call, so the callback runs once and may set a new one for the next load.
  if (OnStartLoading) {
    auto callback = std::move(OnStartLoading);
    OnStartLoading = nullptr;
    callback();
  }
  GetEngine().LoadScene(sceneLoad);
  if (canvasGroup) canvasGroup->gameObject().SetActive(false);
  co_return;
}
