/*
 * Ties pointer input, trigger contacts and drawing to an engine's frame through three hooks, and
 * answers hit tests and screen rectangles. Each of these fits the canvases to the main camera's
 * view before it reads any placement. Hit tests and draw lists collect the visuals with the same
 * arguments. A list is built in next_ and swapped into last_ only when it differs, which also
 * moves the revision.
 */
#include "engine/Presentation.h"

#include <map>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/SceneVisuals.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"

namespace engine {

namespace {

// Weak: the engine's hooks hold the only strong references, so a dead engine's entry expires
// before another engine can be built at its address.
std::map<const Engine*, std::weak_ptr<Presentation>>& Registry() {
  static std::map<const Engine*, std::weak_ptr<Presentation>> registry;
  return registry;
}

std::function<void()> Chain(std::function<void()> first, std::function<void()> then) {
  // Calling an empty std::function throws, so an unset hook is left out of the chain.
  if (!first) return then;
  return [first = std::move(first), then = std::move(then)] {
    first();
    then();
  };
}

}  // namespace

Presentation::Presentation(Engine& engine)
    : engine_(&engine), input_(*this), collector_(std::make_unique<VisualCollector>()) {}

Presentation::~Presentation() = default;

Presentation& Presentation::Of(Engine& engine) {
  auto& registry = Registry();
  if (auto it = registry.find(&engine); it != registry.end()) {
    if (auto existing = it->second.lock(); existing && existing->engine_ == &engine) return *existing;
  }
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  auto created = std::make_shared<Presentation>(engine);
  Presentation* p = created.get();
  // Each of the three lambdas holds its own copy of created, and these copies keep the object
  // alive, since the registry entry is weak. Replacing all three hooks without chaining them would
  // destroy it and leave returned references dangling.
  engine.hooks.dispatchInput = Chain(std::move(engine.hooks.dispatchInput), [created] {
    created->FitCanvases();
    created->input_.Dispatch();
  });
  engine.hooks.physicsStep = Chain(std::move(engine.hooks.physicsStep), [created] {
    created->FitCanvases();
    created->contacts_.Step(*created->engine_);
  });
  engine.hooks.render = Chain(std::move(engine.hooks.render), [created] {
    if (created->drawListEnabled_) created->Rebuild(created->outputWidth_, created->outputHeight_);
  });
  registry[&engine] = created;
  return *p;
}

void Presentation::FitCanvases() {
  const ViewMapping view = Camera::MappingOf(*engine_);
  for (Component* c : engine_->Listed(ComponentKind::Canvas)) {
    if (c->IsAlive() && c->gameObject().activeInHierarchy()) static_cast<Canvas*>(c)->FitToView(view);
  }
}

GameObject* Presentation::HitTest(Vector2 referencePixels) {
  FitCanvases();
  const ViewMapping view = Camera::MappingOf(*engine_);
  return TopmostHit(collector_->Collect(*engine_, input_.HeldOver()), view.ReferenceToWorld(referencePixels).XY());
}

// The first component found decides, in the order UIRect, Image, SpriteRenderer, Collider2D. A
// SpriteRenderer without a sprite is passed over, so a collider can still answer.
std::optional<FRect> Presentation::ScreenRectOf(const GameObject& object) {
  if (!object.IsAlive()) return std::nullopt;
  FitCanvases();
  const ViewMapping view = Camera::MappingOf(*engine_);
  const Transform& t = object.transform;
  if (const auto* rect = object.GetComponent<UIRect>()) return QuadOf(t, rect->size, rect->pivot).ReferenceBounds(view);
  if (const auto* image = object.GetComponent<Image>()) {
    return QuadOf(t, image->LocalSize(), {0.5f, 0.5f}).ReferenceBounds(view);
  }
  if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->sprite) {
    return QuadOf(t, sprite->sprite->WorldSize(), {0.5f, 0.5f}).ReferenceBounds(view);
  }
  if (const auto* collider = object.GetComponent<Collider2D>()) {
    const Vector2 c = collider->WorldCenter();
    const Vector2 half = collider->WorldHalfExtents();
    Quad box;
    box.origin = {c.x, c.y, 0.0f};
    // Half extents are doubled to a full size: 0.5 by 0.25 becomes 1 by 0.5.
    box.size = {half.x * 2.0f, half.y * 2.0f};
    return box.ReferenceBounds(view);
  }
  return std::nullopt;
}

DrawList Presentation::BuildDrawList(int outputWidth, int outputHeight) {
  DrawList list;
  BuildDrawList(outputWidth, outputHeight, list);
  return list;
}

void Presentation::BuildDrawList(int outputWidth, int outputHeight, DrawList& list) {
  FitCanvases();
  list.width = outputWidth;
  list.height = outputHeight;
  list.viewport = FitReference(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
  list.frame = engine_->time.frameCount;
  const Camera* camera = Camera::MainOf(*engine_);
  // Without a main camera the list is still built, on opaque black and with a default mapping.
  list.background = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
  const ViewMapping view = camera ? camera->Mapping() : ViewMapping{};
  WriteDrawCommands(collector_->Collect(*engine_, input_.HeldOver()), view, list.viewport, list.commands);
}

void Presentation::Rebuild(int outputWidth, int outputHeight) {
  BuildDrawList(outputWidth, outputHeight, next_);
  // The revision test makes the first list count even if it equals the initial last_. For an
  // unchanged picture only the frame stamp moves, so CurrentDrawList accepts last_ without
  // building again.
  if (revision_ > 0 && SamePicture(next_, last_)) {
    last_.frame = next_.frame;
    return;
  }
  // Swapping rather than copying leaves the old list's storage in next_ for the next build.
  std::swap(next_, last_);
  ++revision_;
}

// If the render step built 1280x720 in frame 7, asking for that size in frame 7 returns it as it
// is, while asking for 1920x1080 rebuilds. The reference is to last_ itself, so a later rebuild
// changes what it shows.
const DrawList& Presentation::CurrentDrawList(int outputWidth, int outputHeight) {
  const bool current = revision_ > 0 && last_.width == outputWidth && last_.height == outputHeight &&
                       last_.frame == engine_->time.frameCount;
  if (!current) Rebuild(outputWidth, outputHeight);
  return last_;
}

void Presentation::EnableDrawList(int outputWidth, int outputHeight) {
  drawListEnabled_ = true;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
}

}  // namespace engine
