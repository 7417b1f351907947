// Geometry: the world-space rectangle of anything drawn or hit (sprites, UI elements,
// colliders), computed from a transform each time it is needed, and its mapping to reference
// pixels. Shared by the draw list, pointer hit tests, button rectangles and replays.
#pragma once

#include <array>

#include "engine/Camera.h"
#include "engine/Math.h"

namespace engine {

class Transform;

struct Quad {
  Vector3 origin;             // world position of the pivot
  Vector2 size;               // world units, never negative
  Vector2 pivot{0.5f, 0.5f};  // within the rectangle, (0, 0) bottom-left
  float rotation = 0.0f;      // degrees about z, counter-clockwise
  bool flipX = false;
  bool flipY = false;

  // Bottom-left, bottom-right, top-right, top-left, in world units.
  std::array<Vector2, 4> Corners() const;
  bool Contains(Vector2 worldPoint) const;
  // The reference-pixel box around the quad (its corners' bounds).
  FRect ReferenceBounds(const ViewMapping& view) const;
};

// A rectangle of localSize (in the transform's local units) whose pivot sits at the
// transform's position; scale, z rotation and the x/y turn squash applied.
Quad QuadOf(const Transform& transform, Vector2 localSize, Vector2 pivot);

// Turn of a transform about x and y, summed up the hierarchy, as scale factors: cos(angle).
Vector2 TurnFactors(const Transform& transform);

}  // namespace engine
