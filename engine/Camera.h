// Camera: the orthographic view of the world, and the 1080 × 1920 portrait reference that every
// screen position of the game is expressed in (pointer events, replays, button rectangles).
//
// The reference is always shown whole: the window letterboxes it (FitReference), so one
// reference pixel maps to the same world point on any window and the world view keeps the
// reference aspect. Reference pixels run from the top-left corner, y down; world units run
// y up. The card rules, the camera-filling background and the screen canvases use this.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

struct FRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const FRect&) const = default;
};

// The largest rectangle of reference aspect centred in an output of that size.
FRect FitReference(float outputWidth, float outputHeight);

// World <-> reference pixels for one view (a camera, or the default view when there is none).
struct ViewMapping {
  Vector2 center;
  float orthographicSize = 10.0f;

  float UnitsPerReferencePixel() const { return 2.0f * orthographicSize / kReferenceHeight; }
  float HalfWidth() const { return orthographicSize * kReferenceWidth / kReferenceHeight; }
  Vector2 WorldToReference(Vector3 world) const;
  Vector3 ReferenceToWorld(Vector2 reference) const;
};

class Camera : public Component {
 public:
  Camera() : Component(ComponentKind::Camera) {}
  float orthographicSize = 10.0f;  // half the view height, in world units
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Reference pixels (y down) to the world point under them, at z 0.
  Vector3 ScreenToWorld(Vector2 referencePixels) const;
  Vector2 WorldToScreen(Vector3 world) const;
  // Width over height of the view; fixed by the reference because the window letterboxes.
  float aspect() const { return kReferenceWidth / kReferenceHeight; }
  ViewMapping Mapping() const;

  // The first active camera tagged "MainCamera", else the first active camera, of the current engine.
  static Camera* main();
  static Camera* MainOf(const Engine& engine);
  // The main camera's mapping, or the default view (size 10 at the origin) without a camera.
  static ViewMapping MappingOf(const Engine& engine);
};

}  // namespace engine
