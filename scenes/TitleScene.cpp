// The title scene "Play": the table felt under the main camera.
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "scenes/Assets.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

constexpr engine::Color kFeltGreen{0.06f, 0.33f, 0.2f, 1.0f};

}  // namespace

void BuildCameraAndFelt(engine::Engine& engine) {
  engine::GameObject& camera = engine.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform.localPosition = {0.0f, 0.0f, -10.0f};
  camera.AddComponent<engine::Camera>().backgroundColor = kFeltGreen;

  engine::GameObject& felt = engine.CreateObject("Background");
  auto& renderer = felt.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = Assets::Art().Get("felt");
  renderer.sortingOrder = -100;
  renderer.raycastTarget = false;
}

void BuildTitleScene(engine::Engine& engine) { BuildCameraAndFelt(engine); }

}  // namespace scenes
