// The first scene: the start-up component and the services that live for the whole run.
#include "core/GameInit.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

void BuildLoadingOverlay(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject("LoadingBehaviour");
  LoadingBehaviour& loading = root.AddComponent<LoadingBehaviour>();
  loading.IsPersistence = true;
  engine::GameObject& overlay = engine.CreateObject("LoadingOverlay", &root.transform);
  overlay.SetActive(false);
  loading.overlay = overlay;
}

}  // namespace

void BuildFirstScene(engine::Engine& engine) {
  engine::GameObject& manager = engine.CreateObject("GameManager");
  manager.AddComponent<GameManager>().IsPersistence = true;
  BuildLoadingOverlay(engine);
  engine.CreateObject("GameInit").AddComponent<GameInit>();
}

}  // namespace scenes
