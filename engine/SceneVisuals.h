// SceneVisuals: the one walk over the object tree that puts everything drawn or touchable in
// draw order: world drawables and world canvases by sortingOrder, then hierarchy; then the
// screen canvases by sortingOrder, then hierarchy; inside a canvas, hierarchy order. From
// that list the draw list is made (AppendDrawCommands) and the pointer finds its target
// (TopmostHit, which walks it backwards, so UI comes before the world). Fade-group alpha,
// blocking and button tints are resolved during the walk. Internal to Presentation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;

struct Visual {
  enum class Kind { Picture, Solid, Text, HitOnly };
  Kind kind = Kind::Solid;
  GameObject* object = nullptr;
  Quad quad;
  std::shared_ptr<const Picture> picture;
  Color color;
  float fill = 1.0f;
  const std::string* text = nullptr;
  float fontWorld = 0.0f;  // font size in world units
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  const Collider2D* collider = nullptr;  // HitOnly: the shape to hit
  bool hittable = false;
};

// heldButton: the object whose button is held with the pointer over it (drawn pressed).
std::vector<Visual> CollectVisuals(const Engine& engine, const GameObject* heldButton);

GameObject* TopmostHit(const std::vector<Visual>& visuals, Vector2 worldPoint);

void AppendDrawCommands(const std::vector<Visual>& visuals, const ViewMapping& view, FRect viewport,
                        std::vector<DrawCommand>& out);

}  // namespace engine
