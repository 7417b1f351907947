/*
 * Places an element by its parent's rectangle and answers size and pivot queries for objects with
 * or without a UIRect.
 */
#include "engine/UIRect.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

void UIRect::SetAnchored(Vector2 anchor, Vector2 offset) {
  Transform& t = transform();
  // Without a parent there is no rectangle to anchor in, so the offset alone is the position.
  if (!t.parent()) {
    t.localPosition = {offset.x, offset.y, t.localPosition.z};
    return;
  }
  const GameObject& parent = t.parent()->gameObject();
  const Vector2 parentSize = SizeOf(parent);
  const Vector2 parentPivot = PivotOf(parent);
  // Measured from the parent's pivot: for size 200 x 100, pivot 0.5, anchor (1, 0) and offset
  // (-10, 10), the result is (90, -40). The depth is kept.
  t.localPosition = {(anchor.x - parentPivot.x) * parentSize.x + offset.x,
                     (anchor.y - parentPivot.y) * parentSize.y + offset.y, t.localPosition.z};
}

Vector2 UIRect::SizeOf(const GameObject& object) {
  if (const UIRect* rect = object.GetComponent<UIRect>()) return rect->size;
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->renderMode == CanvasMode::ScreenSpace) {
    return {kReferenceWidth, kReferenceHeight};
  }
  return {0.0f, 0.0f};
}

Vector2 UIRect::PivotOf(const GameObject& object) {
  if (const UIRect* rect = object.GetComponent<UIRect>()) return rect->pivot;
  return {0.5f, 0.5f};
}

}  // namespace engine
