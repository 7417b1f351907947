// The first scene: the start-up component and the services that live for the whole run.
#include "core/DataSystem.h"
#include "core/GameInit.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "core/PoolSystem.h"
#include "core/ReturnToPools.h"
#include "core/SoundSystems.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/UIRect.h"
#include "scenes/Assets.h"
#include "scenes/CardTemplate.h"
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

constexpr int kEffectsMadeInAdvance = 6;

// The pooled effects: a landing burst, a floating score text and the fireworks of a win.
engine::Prefab EffectTemplate(const char* name, Enums::PoolType kind, float life, const char* picture) {
  return {name, [kind, life, picture](engine::GameObject& effect) {
            if (picture) {
              auto& sprite = effect.AddComponent<engine::SpriteRenderer>();
              sprite.sprite = Assets::Art().Get(picture);
              sprite.sortingOrder = 50;
              sprite.raycastTarget = false;
            } else {
              auto& text = effect.AddComponent<engine::TextMesh>();
              text.sortingOrder = 60;
            }
            auto& back = effect.AddComponent<ReturnToPools>();
            back.poolId = kind;
            back.IsOnTime = true;
            back.IsOnDisable = true;
            back.duration = life;
          }};
}

void BuildPool(engine::Engine& engine) {
  PoolSystem& pool = engine.CreateObject("PoolSystem").AddComponent<PoolSystem>();
  pool.IsPersistence = true;
  pool.Quantity = kEffectsMadeInAdvance;
  pool.poolItems.push_back(
      {Enums::PoolType::PExploise, EffectTemplate("PExploise", Enums::PoolType::PExploise, 0.6f, "sparkle")});
  pool.poolItems.push_back(
      {Enums::PoolType::TColorText, EffectTemplate("TColorText", Enums::PoolType::TColorText, 1.0f, nullptr)});
  pool.poolItems.push_back(
      {Enums::PoolType::Fireworks, EffectTemplate("Fireworks", Enums::PoolType::Fireworks, 3.0f, "firework")});
}

void BuildData(engine::Engine& engine) {
  DataSystem& data = engine.CreateObject("DataSystem").AddComponent<DataSystem>();
  data.IsPersistence = true;
  FillCardData(data);
}

void BuildSound(engine::Engine& engine) {
  SoundSystems& sound = engine.CreateObject("SoundSystems").AddComponent<SoundSystems>();
  sound.IsPersistence = true;
  SoundLibrary& library = Assets::Sound();
  for (int i = 1; i <= SoundLibrary::kSoundCount; ++i) {
    sound.soundItems.push_back({static_cast<Enums::SoundIndex>(i), library.Sound(i)});
  }
  // StartMusic is never asked for, so it is not made.
  for (int i = 1; i < ToInt(Enums::MusicIndex::StartMusic); ++i) {
    sound.musicItems.push_back({static_cast<Enums::MusicIndex>(i), library.Music(i)});
  }
}

}  // namespace

void BuildFirstScene(engine::Engine& engine) {
  engine::GameObject& manager = engine.CreateObject("GameManager");
  manager.AddComponent<GameManager>().IsPersistence = true;
  BuildPool(engine);
  BuildData(engine);
  BuildSound(engine);
  BuildLoadingOverlay(engine);
  engine.CreateObject("GameInit").AddComponent<GameInit>();
}

}  // namespace scenes
