// The first scene: the start-up component and the services that live for the whole run.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DataSystem.h"
#include "core/GameInit.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "core/PoolSystem.h"
#include "core/ReturnToPools.h"
#include "core/SoundSystems.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/UIRect.h"
#include "scenes/AdsObjects.h"
#include "scenes/Assets.h"
#include "scenes/CardTemplate.h"
#include "scenes/Scenes.h"
#include "screens/PEDestoryTimed.h"
#include "screens/ParticlesSoundsPlay.h"
#include "screens/TScoreDisplay.h"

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

// Over the cards (which draw at 0) and the card markers; under every screen canvas.
constexpr int kSparkleOrder = 50;
constexpr int kFireworkOrder = 55;
constexpr int kScoreShadowOrder = 60;
constexpr int kScoreTextOrder = 61;

constexpr float kScoreLife = 1.0f;
constexpr float kSparkleLife = 0.7f;
constexpr float kFireworksLife = 3.6f;

// Every pooled effect goes back by itself at the end of its life, or as soon as it is switched off.
void AddReturn(engine::GameObject& effect, Enums::PoolType kind, float life) {
  auto& back = effect.AddComponent<ReturnToPools>();
  back.poolId = kind;
  back.IsOnTime = true;
  back.IsOnDisable = true;
  back.duration = life;
}

engine::TextMesh& AddScoreMesh(engine::GameObject& parent, const char* name, engine::Vector3 offset,
                               engine::Color color, int order) {
  engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent.transform);
  object.transform.localPosition = offset;
  auto& mesh = object.AddComponent<engine::TextMesh>();
  mesh.characterSize = 0.62f;
  mesh.bold = true;
  mesh.color = color;
  mesh.sortingOrder = order;
  return mesh;
}

// The pop-up grows in with a small overshoot, rises about a card's height and fades in its
// second half. Every pose is set from the first frame of a use, so a reused pop-up starts clean.
engine::AnimationClipRef ScoreRiseClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "ScoreRise";
  clip->duration = kScoreLife;
  clip->Add(engine::AnimatedProperty::LocalPosition, "Pop")
      .Key(0.0f, {0.0f, 0.0f, 0.0f})
      .Key(kScoreLife, {0.0f, 1.4f, 0.0f}, engine::Ease::OutCubic);
  clip->Add(engine::AnimatedProperty::LocalScale, "Pop")
      .Key(0.0f, {0.5f, 0.5f, 1.0f})
      .Key(0.14f, {1.15f, 1.15f, 1.0f}, engine::Ease::OutBack)
      .Key(0.26f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutQuad);
  clip->Add(engine::AnimatedProperty::Alpha, "Pop/Text")
      .Key(0.0f, {1.0f, 0.0f, 0.0f})
      .Key(0.5f, {1.0f, 0.0f, 0.0f})
      .Key(kScoreLife, {0.0f, 0.0f, 0.0f}, engine::Ease::InQuad);
  clip->Add(engine::AnimatedProperty::Alpha, "Pop/Shadow")
      .Key(0.0f, {0.55f, 0.0f, 0.0f})
      .Key(0.5f, {0.55f, 0.0f, 0.0f})
      .Key(kScoreLife, {0.0f, 0.0f, 0.0f}, engine::Ease::InQuad);
  clip->Add(engine::AnimatedProperty::Alpha, "Pop/Outline")
      .Key(0.0f, {1.0f, 0.0f, 0.0f})
      .Key(0.5f, {1.0f, 0.0f, 0.0f})
      .Key(kScoreLife, {0.0f, 0.0f, 0.0f}, engine::Ease::InQuad);
  return clip;
}

// A dark rim around the figure, eight copies a hair's breadth around it, so that a gold or white
// "+5" reads on the white of a card as well as on the felt. The rim fades as one group.
void AddScoreOutline(engine::GameObject& pop, std::vector<engine::Ref<engine::TextMesh>>& meshes) {
  constexpr float kRim = 0.045f;
  constexpr engine::Color kRimColour{0.22f, 0.12f, 0.03f, 1.0f};
  engine::GameObject& outline = pop.GetEngine().CreateObject("Outline", &pop.transform);
  outline.AddComponent<engine::FadeGroup>();
  for (int k = 0; k < 8; ++k) {
    const float angle = static_cast<float>(k) * 0.7853982f;
    const engine::Vector3 offset{kRim * std::cos(angle), kRim * std::sin(angle), 0.0f};
    meshes.emplace_back(AddScoreMesh(outline, "Rim", offset, kRimColour, kScoreShadowOrder));
  }
}

// TColorText: the floating score over a card. The caller places the root and shows the text;
// the animation moves only the child "Pop", so the caller's placement is never overwritten.
void BuildScorePopup(engine::GameObject& effect) {
  engine::GameObject& pop = effect.GetEngine().CreateObject("Pop", &effect.transform);
  engine::TextMesh& shadow =
      AddScoreMesh(pop, "Shadow", {0.07f, -0.08f, 0.0f}, {0.1f, 0.06f, 0.02f, 0.55f}, kScoreShadowOrder);
  std::vector<engine::Ref<engine::TextMesh>> rim;
  AddScoreOutline(pop, rim);
  engine::TextMesh& text = AddScoreMesh(pop, "Text", {0.0f, 0.0f, 0.0f}, {1.0f, 0.84f, 0.3f, 1.0f}, kScoreTextOrder);
  auto& display = effect.AddComponent<TScoreDisplay>();
  // The face first: Show recolours only the first mesh; the shadow and the rim keep their tone.
  display.meshDisplay = {engine::Ref<engine::TextMesh>(text), engine::Ref<engine::TextMesh>(shadow)};
  display.meshDisplay.insert(display.meshDisplay.end(), rim.begin(), rim.end());
  display.colorText = {
      {1.0f, 0.84f, 0.3f, 1.0f}, {1.0f, 0.93f, 0.62f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.74f, 0.22f, 1.0f}};
  auto& animator = effect.AddComponent<engine::Animator>();
  animator.AddClip(ScoreRiseClip());
  animator.defaultClip = "ScoreRise";
  AddReturn(effect, Enums::PoolType::TColorText, kScoreLife);
}

// PExploise: a short burst of gold sparkles where a card lands.
void BuildSparkle(engine::GameObject& effect) {
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  particles.sprite = Assets::Art().Get("sparkle");
  particles.burstCount = 22;
  particles.duration = 0.1f;
  particles.lifetimeMin = 0.3f;
  particles.lifetimeMax = 0.6f;
  particles.speedMin = 2.0f;
  particles.speedMax = 5.0f;
  particles.gravity = {0.0f, -3.0f};
  particles.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
  particles.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  particles.startSize = 0.35f;
  particles.endSize = 0.05f;
  particles.sortingOrder = kSparkleOrder;
  // Marks the particle effects that end by their timer.
  effect.AddComponent<PEDestoryTimed>();
  AddReturn(effect, Enums::PoolType::PExploise, kSparkleLife);
}

struct FireworkShell {
  float at;
  engine::Vector3 place;
  engine::Color color;
};

// Spread over the table's upper two thirds, where the piles are; the shells overlap a little.
const FireworkShell kShells[] = {
    {0.0f, {-2.6f, 4.6f, 0.0f}, {1.0f, 0.82f, 0.3f, 1.0f}},  {0.35f, {2.8f, 5.6f, 0.0f}, {1.0f, 0.42f, 0.4f, 1.0f}},
    {0.75f, {0.2f, 2.2f, 0.0f}, {0.55f, 0.85f, 1.0f, 1.0f}}, {1.15f, {-3.2f, 0.4f, 0.0f}, {0.7f, 1.0f, 0.55f, 1.0f}},
    {1.5f, {3.0f, 1.2f, 0.0f}, {1.0f, 0.6f, 0.95f, 1.0f}},   {1.9f, {-0.6f, 6.2f, 0.0f}, {1.0f, 1.0f, 0.8f, 1.0f}},
    {2.3f, {1.8f, -1.2f, 0.0f}, {1.0f, 0.82f, 0.3f, 1.0f}},  {2.6f, {-1.8f, 3.0f, 0.0f}, {0.55f, 0.85f, 1.0f, 1.0f}},
};

void BuildShell(engine::GameObject& fireworks, int index, const FireworkShell& shell) {
  engine::GameObject& object =
      fireworks.GetEngine().CreateObject("Shell" + std::to_string(index), &fireworks.transform);
  object.transform.localPosition = shell.place;
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.sprite = Assets::Art().Get("firework");
  particles.playOnEnable = false;
  particles.burstCount = 46;
  particles.duration = 0.05f;
  particles.lifetimeMin = 0.7f;
  particles.lifetimeMax = 1.1f;
  particles.speedMin = 2.5f;
  particles.speedMax = 4.5f;
  particles.gravity = {0.0f, -2.2f};
  particles.startColor = shell.color;
  particles.endColor = {shell.color.r, shell.color.g, shell.color.b, 0.0f};
  particles.startSize = 0.45f;
  particles.endSize = 0.1f;
  particles.sortingOrder = kFireworkOrder;
  auto& sound = object.AddComponent<ParticlesSoundsPlay>();
  sound.particle = particles;
  sound.soundIndex = {Enums::SoundIndex::FireworksExploseI, Enums::SoundIndex::FireowrksExploseII,
                      Enums::SoundIndex::FireowrksExploseIII};
}

void FireShell(engine::GameObject& fireworks, int index) {
  engine::Transform* shell = fireworks.transform.Find("Shell" + std::to_string(index));
  if (!shell) return;
  if (auto* particles = shell->gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
}

engine::AnimationClipRef FireworksClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Fireworks";
  clip->duration = kFireworksLife;
  int index = 0;
  for (const FireworkShell& shell : kShells) {
    clip->events.push_back({shell.at, [index](engine::GameObject& fireworks) { FireShell(fireworks, index); }});
    ++index;
  }
  return clip;
}

// Fireworks: a few seconds of coloured bursts over the table after a win, each with its bang.
void BuildFireworks(engine::GameObject& effect) {
  int index = 0;
  for (const FireworkShell& shell : kShells) BuildShell(effect, index++, shell);
  auto& animator = effect.AddComponent<engine::Animator>();
  animator.AddClip(FireworksClip());
  animator.defaultClip = "Fireworks";
  effect.AddComponent<PEDestoryTimed>();
  AddReturn(effect, Enums::PoolType::Fireworks, kFireworksLife);
}

void BuildPool(engine::Engine& engine) {
  PoolSystem& pool = engine.CreateObject("PoolSystem").AddComponent<PoolSystem>();
  pool.IsPersistence = true;
  pool.Quantity = kEffectsMadeInAdvance;
  pool.poolItems.push_back({Enums::PoolType::PExploise, {"PExploise", BuildSparkle}});
  pool.poolItems.push_back({Enums::PoolType::TColorText, {"TColorText", BuildScorePopup}});
  pool.poolItems.push_back({Enums::PoolType::Fireworks, {"Fireworks", BuildFireworks}});
}

void BuildData(engine::Engine& engine) {
  DataSystem& data = engine.CreateObject("DataSystem").AddComponent<DataSystem>();
  data.IsPersistence = true;
  FillCardData(data);
}

void BuildSound(engine::Engine& engine) {
  SoundSystems& sound = engine.CreateObject("SoundSystems").AddComponent<SoundSystems>();
  sound.IsPersistence = true;
  // The clips are handed over unmade: the library's worker makes them while start-up goes on,
  // and a clip played before the worker got to it is made by the play itself.
  SoundLibrary& library = Assets::Sound();
  for (int i = 1; i <= SoundLibrary::kSoundCount; ++i) {
    sound.soundItems.push_back({static_cast<Enums::SoundIndex>(i), library.SoundClip(i)});
  }
  // StartMusic is never asked for, so it is not handed over.
  for (int i = 1; i < ToInt(Enums::MusicIndex::StartMusic); ++i) {
    sound.musicItems.push_back({static_cast<Enums::MusicIndex>(i), library.MusicClip(i)});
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
  BuildAdsObjects(engine);
  engine.CreateObject("GameInit").AddComponent<GameInit>();
}

}  // namespace scenes
