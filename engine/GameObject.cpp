/*
 * Answers whether an object is active by climbing its ancestors, and passes changes of that state
 * and new components on to the engine.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), transform(*this), engine_(&engine) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf_ || !o.IsAlive()) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  // Sampled before the flag flips: under an inactive parent both samples are false, so the flag
  // changes but nothing is propagated.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  engine_->HierarchyChanged();
  const bool now = activeInHierarchy();
  if (was != now && !destroying_) engine_->PropagateActive(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) { engine_->AttachComponent(*this, std::move(component)); }

}  // namespace engine
