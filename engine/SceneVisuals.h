// SceneVisuals: the one walk over the object tree that puts everything drawn or touchable in
// draw order: world drawables and world canvases by sortingOrder, then hierarchy; then the
// screen canvases by sortingOrder, then hierarchy; inside a canvas, hierarchy order. From
// that list the draw list is made (AppendDrawCommands) and the pointer finds its target
// (TopmostHit, which walks it backwards, so UI comes before the world). Fade-group alpha,
// blocking and button tints are resolved during the walk. Internal to Presentation, which keeps
// one VisualCollector and one draw list so that a frame of a settled scene allocates nothing.
#pragma once

#include <cstdint>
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
class Image;

struct Visual {
  enum class Kind { Picture, Solid, Text, HitOnly };
  Kind kind = Kind::Solid;
  GameObject* object = nullptr;
  Quad quad;
  // Picture: the sprite's own handle, so listing a visual costs no reference count. It lives as
  // long as the sprite: a visual is used in the frame it was collected and not kept.
  const std::shared_ptr<const Picture>* picture = nullptr;
  Color color;
  float fill = 1.0f;
  const std::string* text = nullptr;
  float fontWorld = 0.0f;  // font size in world units
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  const Collider2D* collider = nullptr;  // HitOnly: the shape to hit
  bool hittable = false;
};

// Walks the tree into storage it keeps from one walk to the next.
class VisualCollector {
 public:
  // heldButton: the object whose button is held with the pointer over it (drawn pressed). The
  // list is valid until the next Collect.
  const std::vector<Visual>& Collect(const Engine& engine, const GameObject* heldButton);

  // A run of visuals drawn together at one place in the order: a world drawable, or a whole
  // canvas. Its visuals run from `begin` to the next layer's begin; layers are made in the
  // order of the walk.
  struct Layer {
    bool screen = false;
    int sortingOrder = 0;
    uint32_t begin = 0;
  };

 private:
  std::vector<Visual> walked_;  // in the order of the walk
  std::vector<Layer> layers_;
  std::vector<uint64_t> keys_;        // each layer's screen flag and sortingOrder
  std::vector<uint64_t> sortedKeys_;  // the keys sorted_ was made from
  std::vector<uint64_t> places_;      // key and index, for sorting
  std::vector<uint32_t> sorted_;      // layers in draw order
  std::vector<std::pair<const Image*, Color>> tints_;
  std::vector<Visual> visuals_;  // in draw order
};

std::vector<Visual> CollectVisuals(const Engine& engine, const GameObject* heldButton);

GameObject* TopmostHit(const std::vector<Visual>& visuals, Vector2 worldPoint);

// Makes `out` the commands of the visuals. Commands are written over the ones already there, so
// a list that shows the same pictures and texts as before keeps its strings' storage and its
// picture handles (assigning the handle a command already holds touches no reference count).
void WriteDrawCommands(const std::vector<Visual>& visuals, const ViewMapping& view, FRect viewport,
                       std::vector<DrawCommand>& out);

}  // namespace engine
