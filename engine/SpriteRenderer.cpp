/*
 * Measures a sprite's drawn size through QuadOf; with no sprite, returns a default Vector2.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Geometry.h"

namespace engine {

Vector2 SpriteRenderer::WorldSize() const {
  if (!sprite) return {};
  const Quad quad = QuadOf(transform(), sprite->WorldSize(), {0.5f, 0.5f});
  return quad.size;
}

}  // namespace engine
