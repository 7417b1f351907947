// The first scene: the start-up component and the services that live for the whole run.
#include "core/GameInit.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

void BuildLoadingOverlay(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject("LoadingBehaviour");
  LoadingBehaviour& loading = root.AddComponent<LoadingBehaviour>();
  loading.IsPersistence = true;
  root.AddComponent<engine::Canvas>().sortingOrder = 1000;
  engine::GameObject& overlay = engine.CreateObject("LoadingOverlay", &root.transform);
  overlay.AddComponent<engine::UIRect>().size = {1080.0f, 1920.0f};
  overlay.AddComponent<engine::Image>().color = {0.05f, 0.12f, 0.08f, 1.0f};
  loading.canvasGroup = overlay.AddComponent<engine::FadeGroup>();
  engine::GameObject& info = engine.CreateObject("UILoadingInformation", &overlay.transform);
  info.AddComponent<engine::UIRect>().size = {900.0f, 120.0f};
  engine::Text& text = info.AddComponent<engine::Text>();
  text.fontSize = 48.0f;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  loading.UILoadingInformation = text;
  overlay.SetActive(false);
}

}  // namespace

void BuildFirstScene(engine::Engine& engine) {
  engine::GameObject& manager = engine.CreateObject("GameManager");
  manager.AddComponent<GameManager>().IsPersistence = true;
  BuildLoadingOverlay(engine);
  engine.CreateObject("GameInit").AddComponent<GameInit>();
}

}  // namespace scenes
