/*
 * Turns a transform plus a local size into a flat world rectangle, then answers corner, hit and
 * bounds queries from it. QuadOf folds scale and x/y turns into a non-negative size and flip
 * flags, which the Quad methods rely on.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

// Edges are offsets from the pivot: size (4, 2) with a centred pivot spans -2 to 2 and -1 to 1
// before rotation.
std::array<Vector2, 4> Quad::Corners() const {
  const float left = -pivot.x * size.x;
  const float right = (1.0f - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y;
  const float top = (1.0f - pivot.y) * size.y;
  const Vector2 o = origin.XY();
  return {o + RotateDegrees({left, bottom}, rotation), o + RotateDegrees({right, bottom}, rotation),
          o + RotateDegrees({right, top}, rotation), o + RotateDegrees({left, top}, rotation)};
}

bool Quad::Contains(Vector2 worldPoint) const {
  // Rotating the point back lets the test use unrotated edges, which count as inside.
  const Vector2 local = RotateDegrees(worldPoint - origin.XY(), -rotation);
  const float left = -pivot.x * size.x;
  const float bottom = -pivot.y * size.y;
  return local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y;
}

FRect Quad::ReferenceBounds(const ViewMapping& view) const {
  float minX = 0.0f;
  float minY = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
  // The first corner seeds the box; otherwise the initial zeros would stretch it to the origin.
  bool first = true;
  for (Vector2 corner : Corners()) {
    const Vector2 p = view.WorldToReference({corner.x, corner.y, 0.0f});
    minX = first ? p.x : std::min(minX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    maxX = first ? p.x : std::max(maxX, p.x);
    maxY = first ? p.y : std::max(maxY, p.y);
    first = false;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Angles are summed before the cosine: two nested 30 degree turns give cos 60 = 0.5, not 0.75.
Vector2 TurnFactors(const Transform& transform) {
  float x = 0.0f;
  float y = 0.0f;
  for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
    x += t->localEulerAngles.x;
    y += t->localEulerAngles.y;
  }
  const auto factor = [](float degrees) {
    const float c = std::cos(degrees * kPi / 180.0f);
    // Float cosine of 90 degrees is not exactly zero, so an edge-on size is snapped to 0.
    return std::fabs(c) < 1e-6f ? 0.0f : c;
  };
  return {factor(y), factor(x)};
}

Quad QuadOf(const Transform& transform, Vector2 localSize, Vector2 pivot) {
  const Vector3 scale = transform.lossyScale();
  const Vector2 turn = TurnFactors(transform);
  // Signs multiply, so a negative x scale with a 180 degree y turn cancels out and leaves flipX
  // false.
  const float w = localSize.x * scale.x * turn.x;
  const float h = localSize.y * scale.y * turn.y;
  Quad quad;
  quad.origin = transform.position();
  quad.size = {std::fabs(w), std::fabs(h)};
  quad.pivot = pivot;
  quad.rotation = transform.RotationZ();
  quad.flipX = w < 0.0f;
  quad.flipY = h < 0.0f;
  // A mirrored quad keeps its pivot on the same side of the picture.
  if (quad.flipX) quad.pivot.x = 1.0f - pivot.x;
  if (quad.flipY) quad.pivot.y = 1.0f - pivot.y;
  return quad;
}

}  // namespace engine
