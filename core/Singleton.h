// Singleton<T>: the base of every service and screen component reached through T::Instance().
//
// Instance() never creates an object: it is empty before the first instance has woken and after
// the held instance is destroyed. A non-persistent instance replaces whatever was held (the
// newest wins). A persistent one (IsPersistence, set by the scene) keeps the first instance across
// scene loads; a later duplicate destroys its whole object. Subclasses that extend the creation
// step call Singleton<T>::Awake() first and stop when their object did not survive it.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

// The registration step shared by singletons and zones: the newest non-persistent instance
// wins; a persistent one keeps the first and destroys the object of a later duplicate.
template <class T>
void RegisterInstance(engine::Ref<T>& slot, T& self, bool persistent) {
  if (!persistent) {
    slot = engine::Ref<T>(self);
    return;
  }
  if (!slot) {
    slot = engine::Ref<T>(self);
    self.gameObject().DontDestroyOnLoad();
    return;
  }
  if (slot.Unchecked() == &self) return;
  self.GetEngine().Destroy(self.gameObject());
}

template <class T>
class Singleton : public engine::Component {
 public:
  bool IsPersistence = false;

  // Empty (tests false; dereferencing throws engine::NullReference) when no instance lives.
  static engine::Ref<T> Instance() { return m_Instance; }

 protected:
  void Awake() override { RegisterInstance(m_Instance, static_cast<T&>(*this), IsPersistence); }

  void OnDestroy() override {
    if (m_Instance.Unchecked() == static_cast<T*>(this)) m_Instance.Reset();
  }

 private:
  static inline engine::Ref<T> m_Instance;
};
