/*
 * Converts points, positions, rotations and scales between an object's own space and the world by
 * walking up the parent links, and edits the order of siblings. No world value is cached: each
 * query reads the local values again, so a change to a parent shows at once in its descendants.
 * Objects without a parent are ordered in the engine's root list instead of a child list, and
 * reparenting is handed to the engine.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

Vector3 RotateZ(Vector3 p, float degrees) {
  const Vector2 q = RotateDegrees(p.XY(), degrees);
  return {q.x, q.y, p.z};
}

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->GetEngine().Reparent(*owner_, newParent, worldPositionStays);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("child index out of range");
  return *children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->owner_->name == childName) return child;
  }
  return nullptr;
}

// An object counts as a child of itself, because the walk starts at this one.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->GetEngine().RootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_->GetEngine().RootTransformsMutable();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts places after the removal: moving A to 2 in A B C D first leaves B C D, then
  // gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  owner_->GetEngine().HierarchyChanged();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vector3 Transform::TransformPoint(Vector3 p) const {
  // Scale, then turn, then shift: x = 1 with scale 2, a turn of 180° and position 5 gives 2, -2,
  // then 3 in the parent's space.
  Vector3 q{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
  q = RotateZ(q, localEulerAngles.z) + localPosition;
  return parent_ ? parent_->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  // Undoes TransformPoint in reverse, starting from the outermost parent; an axis of scale 0
  // yields 0.
  if (parent_) w = parent_->InverseTransformPoint(w);
  Vector3 q = RotateZ(w - localPosition, -localEulerAngles.z);
  return {SafeDivide(q.x, localScale.x), SafeDivide(q.y, localScale.y), SafeDivide(q.z, localScale.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::RotationZ() const { return localEulerAngles.z + (parent_ ? parent_->RotationZ() : 0.0f); }

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  const Vector3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace engine
