/*
 * Tests boxes and circles for overlap in world space and turns new overlaps into OnTriggerEnter2D
 * calls. Step tests the active colliders pair by pair, keeps the pairs in contact in touching_,
 * and delivers those that were not there on the step before to both objects. A handler may destroy
 * objects or components, so what is needed after a call is held by Ref and checked again.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Presentation.h"

namespace engine {

namespace {

// Works from a copy of the component list, because a handler may add or remove components; one
// added during delivery does not hear this contact.
void Deliver(GameObject& receiver, GameObject& other) {
  std::vector<Ref<Component>> components;
  for (const auto& c : receiver.components()) components.emplace_back(*c);
  Ref<GameObject> otherRef(other);
  for (auto& ref : components) {
    if (!ref || !otherRef || !ref->isActiveAndEnabled()) continue;
    receiver.GetEngine().SendTriggerEnter2D(*ref, other);
  }
}

// Matches in either order, since pairs are stored in hierarchy order and that can change between
// steps.
bool SamePair(const std::pair<Ref<Collider2D>, Ref<Collider2D>>& pair, const Collider2D* a, const Collider2D* b) {
  // Life tokens, not addresses: a freed collider's memory may hold a new one by now.
  const LifeState* x = pair.first.LifeToken().get();
  const LifeState* y = pair.second.LifeToken().get();
  const LifeState* la = a->GetLife().get();
  const LifeState* lb = b->GetLife().get();
  return (x == la && y == lb) || (x == lb && y == la);
}

}  // namespace

Vector2 Collider2D::WorldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0.0f}).XY(); }

Vector2 Collider2D::WorldHalfExtents() const {
  const Vector3 s = transform().lossyScale();
  if (shape == ColliderShape::Circle) {
    const float r = WorldRadius();
    return {r, r};
  }
  // The absolute value keeps a mirrored (negative) scale from giving negative extents, which would
  // break the comparisons and the clamp in Overlaps.
  return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
}

float Collider2D::WorldRadius() const {
  const Vector3 s = transform().lossyScale();
  // The larger axis scale wins, so a circle stays a circle: radius 0.5 under scale (2, -3) gives
  // 1.5.
  return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool Collider2D::OverlapPoint(Vector2 world) const {
  const Vector2 c = WorldCenter();
  const Vector2 d = world - c;
  if (shape == ColliderShape::Circle) return d.x * d.x + d.y * d.y <= WorldRadius() * WorldRadius();
  const Vector2 half = WorldHalfExtents();
  return std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  const Vector2 a = WorldCenter();
  const Vector2 b = other.WorldCenter();
  if (shape == ColliderShape::Circle && other.shape == ColliderShape::Circle) {
    const Vector2 d = a - b;
    const float r = WorldRadius() + other.WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
  }
  if (shape == ColliderShape::Box && other.shape == ColliderShape::Box) {
    const Vector2 ha = WorldHalfExtents();
    const Vector2 hb = other.WorldHalfExtents();
    return std::fabs(a.x - b.x) <= ha.x + hb.x && std::fabs(a.y - b.y) <= ha.y + hb.y;
  }
  const Collider2D& box = shape == ColliderShape::Box ? *this : other;
  const Collider2D& circle = shape == ColliderShape::Box ? other : *this;
  const Vector2 c = circle.WorldCenter();
  const Vector2 bc = box.WorldCenter();
  const Vector2 half = box.WorldHalfExtents();
  // The box's closest point to the circle's centre. For a box of half extents (1, 1) at the origin
  // and a circle of radius 1 at (2, 2) it is (1, 1): the squared distance 2 exceeds 1, so they do
  // not overlap.
  const Vector2 nearest{std::clamp(c.x, bc.x - half.x, bc.x + half.x), std::clamp(c.y, bc.y - half.y, bc.y + half.y)};
  const Vector2 d = c - nearest;
  return d.x * d.x + d.y * d.y <= circle.WorldRadius() * circle.WorldRadius();
}

void Collider2D::Awake() { Presentation::Of(GetEngine()); }

void TriggerContacts::Step(Engine& engine) {
  // The engine's kept list, in hierarchy order: no walk of the whole tree at every step.
  std::vector<Collider2D*> colliders;
  for (Component* c : engine.CollidersInHierarchy()) {
    if (c->isActiveAndEnabled()) colliders.push_back(static_cast<Collider2D*>(c));
  }
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      Collider2D* a = colliders[i];
      Collider2D* b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject() || !a->Overlaps(*b)) continue;
      now.emplace_back(*a, *b);
      const bool known =
          std::any_of(touching_.begin(), touching_.end(), [&](const auto& p) { return SamePair(p, a, b); });
      if (!known) began.emplace_back(*a, *b);
    }
  }
  // Replaced whole, before any handler runs: a pair absent from this step is forgotten, so its
  // next overlap counts as new.
  touching_ = std::move(now);
  for (auto& [a, b] : began) {
    if (!a || !b) continue;
    // The second delivery depends on the objects, not the colliders, so it still happens if the
    // first one destroys only a collider.
    Ref<GameObject> first(a->gameObject());
    Ref<GameObject> second(b->gameObject());
    Deliver(*first, *second);
    if (first && second) Deliver(*second, *first);
  }
}

}  // namespace engine
