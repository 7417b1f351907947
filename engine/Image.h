// Image: a UI picture: a sprite (or, without one, a plain rectangle) stretched over the
// element's rectangle (UIRect; without one, the sprite's own pixel size), tinted by colour.
// fillAmount shows only the left part of the picture over the left part of the rectangle
// (the score bar, countdown rings); it always stays within [0, 1]. An image is a pointer
// target unless raycastTarget is off: the topmost target under the pointer takes the press, so
// a panel image over the screen stops input to everything under it.
#pragma once

#include <cmath>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

class UIRect;

// A float that every write keeps within [0, 1] (NaN becomes 0).
class UnitInterval {
 public:
  UnitInterval(float value = 1.0f) { Set(value); }  // NOLINT: reads and writes like a float
  UnitInterval& operator=(float value) {
    Set(value);
    return *this;
  }
  UnitInterval& operator+=(float step) { return *this = value_ + step; }
  UnitInterval& operator-=(float step) { return *this = value_ - step; }
  operator float() const { return value_; }  // NOLINT

 private:
  void Set(float value) { value_ = std::isnan(value) ? 0.0f : Clamp01(value); }
  float value_ = 1.0f;
};

class Image : public Component {
 public:
  Image() : Component(ComponentKind::Image) {}
  SpriteRef sprite;
  Color color;
  UnitInterval fillAmount = 1.0f;
  bool raycastTarget = true;

  // Gives the element's rectangle the sprite's pixel size.
  void SetNativeSize();
  // The rectangle's size: the UIRect's, else the sprite's pixels, else 100 × 100.
  Vector2 LocalSize() const;
  // The same, given the object's UIRect (or none), as a walk that has already found it.
  Vector2 LocalSize(const UIRect* rect) const;
};

}  // namespace engine
