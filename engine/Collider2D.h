// Collider2D: a box or circle in the world plane for trigger contacts (a flying coin reaching
// its counter) and as a pointer target. Rotation is ignored: boxes stay axis-aligned.
// When two active colliders begin to overlap and at least one is a trigger, every active
// component of both objects hears OnTriggerEnter2D(other) on the physics step; the pair is
// heard again only after it has separated (or one side was switched off) and met anew.
#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;

enum class ColliderShape { Box, Circle };

class Collider2D : public Component {
 public:
  Collider2D() : Component(ComponentKind::Collider) {}
  ColliderShape shape = ColliderShape::Box;
  Vector2 size{1.0f, 1.0f};  // box, local units
  float radius = 0.5f;       // circle, local units
  Vector2 offset;            // centre, local units
  bool isTrigger = false;

  Vector2 WorldCenter() const;
  Vector2 WorldHalfExtents() const;  // box; a circle's enclosing box
  float WorldRadius() const;
  bool OverlapPoint(Vector2 world) const;
  bool Overlaps(const Collider2D& other) const;

 protected:
  void Awake() override;
};

// The physics step's contact book: which trigger pairs overlapped on the previous step.
class TriggerContacts {
 public:
  void Step(Engine& engine);
  int ContactCount() const { return static_cast<int>(touching_.size()); }

 private:
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> touching_;
};

}  // namespace engine
