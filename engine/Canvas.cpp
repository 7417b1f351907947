/*
 * Keeps a screen-space canvas laid over the view by recomputing its scale and position from a
 * ViewMapping, on waking, on enabling and on request.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Presentation.h"

namespace engine {

void Canvas::FitToView() {
  if (renderMode == CanvasMode::ScreenSpace) FitToView(Camera::MappingOf(GetEngine()));
}

void Canvas::FitToView(const ViewMapping& view) {
  if (renderMode != CanvasMode::ScreenSpace) return;
  Transform& t = transform();
  t.localEulerAngles = {};
  const float unit = view.UnitsPerReferencePixel();
  // Dividing by the parent's scale cancels it: unit 0.01 under scale 2 becomes 0.005. A zero
  // parent scale is skipped.
  const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
  const auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
  t.localScale = {divide(unit, parentScale.x), divide(unit, parentScale.y), 1.0f};
  t.SetPosition({view.center.x, view.center.y, 0.0f});
}

void Canvas::Awake() {
  Presentation::Of(GetEngine());
  FitToView();
}

void Canvas::OnEnable() { FitToView(); }

}  // namespace engine
