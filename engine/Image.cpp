/*
 * Finds an image's size, from its UIRect first and its sprite's pixels second, and can write the
 * sprite's size into that UIRect.
 */
#include "engine/Image.h"

#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect) rect = &gameObject().AddComponent<UIRect>();
  rect->size = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
}

Vector2 Image::LocalSize() const { return LocalSize(gameObject().GetComponent<UIRect>()); }

Vector2 Image::LocalSize(const UIRect* rect) const {
  if (rect) return rect->size;
  // A sprite of zero width counts as none, so the fallback below applies.
  if (sprite && sprite->Width() > 0) return {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
  return {100.0f, 100.0f};
}

}  // namespace engine
