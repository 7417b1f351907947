// UIRect: the rectangle of a UI element (image, text, button): its size in the local units of
// its transform (reference pixels under a screen canvas) and the pivot that sits at the
// transform's position. Moving, scaling and rotating an element is done on its Transform, so
// position tweens work on UI as on world objects. Anchoring is a placement helper for scene
// builders, not a live constraint: the reference never changes shape, so nothing re-lays out.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UIRect : public Component {
 public:
  UIRect() : Component(ComponentKind::UIRect) {}

  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};  // (0, 0) bottom-left, (1, 1) top-right

  // Puts the pivot at a point of the parent's rectangle (anchor 0..1 from its bottom-left)
  // plus an offset, both in the parent's local units. A parent without a rectangle counts as
  // a point at its own position.
  void SetAnchored(Vector2 anchor, Vector2 offset = {});

  // The size and pivot of any object's rectangle: its UIRect, else the screen canvas's
  // reference rectangle, else an empty rectangle centred on the object.
  static Vector2 SizeOf(const GameObject& object);
  static Vector2 PivotOf(const GameObject& object);
};

}  // namespace engine
