#include "screens/CameraFull.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

void CameraFull::Start() {
  const auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) {
    engine::Log::Warning("CameraFull on '" + name() + "' has no sprite to stretch");
    return;
  }
  const engine::Vector2 current = sprite->WorldSize();
  if (!(current.x > 0.0f) || !(current.y > 0.0f)) {
    engine::Log::Warning("CameraFull on '" + name() + "': the sprite has no size, left as it is");
    return;
  }
  const engine::ViewMapping view = engine::Camera::MappingOf(GetEngine());
  const float viewHeight = 2.0f * view.orthographicSize;
  const float viewWidth = viewHeight * engine::kReferenceWidth / engine::kReferenceHeight;
  // The current size already carries the current scale; scaling that scale keeps a template
  // that was not at scale 1 from coming out too small or too large.
  engine::Vector3& scale = transform().localScale;
  scale.x *= viewWidth / current.x;
  scale.y *= viewHeight / current.y;
}
