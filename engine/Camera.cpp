/*
 * Converts between world units and reference pixels through ViewMapping, a small value holding a
 * view's centre and half height. The static lookups choose a camera from the engine's list,
 * Mapping() reduces it to that value, and the two conversions undo each other except for z.
 * Nothing is cached, so each call sees the camera's current position and size.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

FRect FitReference(float outputWidth, float outputHeight) {
  // Written as negated tests so that NaN also lands here, instead of producing a zero or NaN
  // scale.
  if (!(outputWidth > 0.0f) || !(outputHeight > 0.0f)) return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
  // The smaller ratio keeps the whole reference visible: a 1920 × 1920 output gives scale 1, hence
  // 1080 × 1920 at x 420.
  const float scale = std::min(outputWidth / kReferenceWidth, outputHeight / kReferenceHeight);
  const float w = kReferenceWidth * scale;
  const float h = kReferenceHeight * scale;
  return {(outputWidth - w) * 0.5f, (outputHeight - h) * 0.5f, w, h};
}

Vector2 ViewMapping::WorldToReference(Vector3 world) const {
  const float perPixel = UnitsPerReferencePixel();
  return {(world.x - center.x + HalfWidth()) / perPixel, (center.y + orthographicSize - world.y) / perPixel};
}

Vector3 ViewMapping::ReferenceToWorld(Vector2 reference) const {
  const float perPixel = UnitsPerReferencePixel();
  return {center.x - HalfWidth() + reference.x * perPixel, center.y + orthographicSize - reference.y * perPixel, 0.0f};
}

ViewMapping Camera::Mapping() const {
  const Vector3 p = transform().position();
  // A size of zero would make WorldToReference divide by zero, and a negative one would mirror the
  // view.
  const float size = orthographicSize > 0.0f ? orthographicSize : 10.0f;
  return {{p.x, p.y}, size};
}

Vector3 Camera::ScreenToWorld(Vector2 referencePixels) const { return Mapping().ReferenceToWorld(referencePixels); }

Vector2 Camera::WorldToScreen(Vector3 world) const { return Mapping().WorldToReference(world); }

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? MainOf(*engine) : nullptr;
}

// Of the cameras whose object is active in the hierarchy, the first tagged "MainCamera", else
// the first of all.
Camera* Camera::MainOf(const Engine& engine) {
  Camera* first = nullptr;
  for (Component* c : engine.Listed(ComponentKind::Camera)) {
    const GameObject& o = c->gameObject();
    if (!c->IsAlive() || !o.activeInHierarchy()) continue;
    auto* camera = static_cast<Camera*>(c);
    if (o.tag == "MainCamera") return camera;
    if (!first) first = camera;
  }
  return first;
}

ViewMapping Camera::MappingOf(const Engine& engine) {
  const Camera* camera = MainOf(engine);
  return camera ? camera->Mapping() : ViewMapping{};
}

}  // namespace engine
