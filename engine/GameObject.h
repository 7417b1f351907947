// GameObject: a named, tagged object in the scene with a Transform and components.
//
// Objects are made by Engine::CreateObject or Engine::Instantiate (from a Prefab) and end with
// Engine::Destroy. The active flag has two sides: the object's own flag and whether every
// ancestor is active too (activeInHierarchy); only objects active in the hierarchy get steps,
// events and routines. Components are owned by their object; everyone else holds Ref<T>.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string objectName);
  ~GameObject() override;

  std::string name;
  std::string tag;
  Transform transform;

  Engine& GetEngine() const { return *engine_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Keeps this object (with its children) across scene loads; its root ancestor decides.
  void DontDestroyOnLoad() { persistent_ = true; }
  bool IsPersistent() const { return persistent_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform.children()) {
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);

  Engine* engine_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
};

}  // namespace engine
