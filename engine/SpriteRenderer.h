// SpriteRenderer: draws a sprite in the world at its transform: centred on the position,
// rotated about z, sized as the sprite's world size times the scale. A y rotation squashes it
// horizontally by cos(angle) (an x rotation vertically), so a card turned about y looks turned;
// past 90° it shows mirrored. Sorted with the other world drawables by sortingOrder, then
// hierarchy order. A sprite is also a pointer target unless raycastTarget is off.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() : Component(ComponentKind::Sprite) {}
  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool raycastTarget = true;

  // The drawn size in world units (before rotation), scale and turn included.
  Vector2 WorldSize() const;
};

}  // namespace engine
