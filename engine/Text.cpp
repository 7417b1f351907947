/*
 * Takes a label's layout box from the UIRect on the same object.
 */
#include "engine/Text.h"

#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {

Vector2 Text::LocalSize() const {
  const UIRect* rect = gameObject().GetComponent<UIRect>();
  return rect ? rect->size : Vector2{};
}

}  // namespace engine
