// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// Children are kept in order (draw order and walk order follow it). Reparenting keeps the world
// position by default and appends the object as the last child. Rotation is about z for 2D;
// x and y angles are kept as values (the renderer reads y as a flip).
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale{1.0f, 1.0f, 1.0f};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  Transform& root();

  // Keeps the world position when worldPositionStays; appends as the last child.
  // Refuses (with a log line) to parent an object under itself or its own descendant.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& other) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  float RotationZ() const;  // world rotation about z, in degrees
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

 private:
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
