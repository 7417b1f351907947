// Object and Ref<T>: liveness of engine objects and the handles that everyone else holds.
//
// Every GameObject and Component is an Object with a shared life token. Destroying an object
// clears the token at once; its memory is freed at the end of the frame, so code on the stack
// that still holds a raw reference stays safe until then. Ref<T> pairs a pointer with the token:
// a Ref to a destroyed object tests empty, and dereferencing an empty Ref throws NullReference
// (a defined error that the engine's callback boundaries log and contain).
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

struct LifeState {
  bool alive = true;
};
using Life = std::shared_ptr<LifeState>;

class NullReference : public std::runtime_error {
 public:
  NullReference() : std::runtime_error("reference to a missing or destroyed object") {}
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeState>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  const Life& GetLife() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  Life life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->GetLife() : nullptr) {}
  Ref(T& object) : ptr_(&object), life_(object.GetLife()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Unchecked()), life_(other.LifeToken()) {}

  explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }
  bool IsAlive() const { return static_cast<bool>(*this); }

  T* Get() const { return *this ? ptr_ : nullptr; }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  template <class U>
  Ref<U> As() const {
    if (!*this) return {};
    return Ref<U>(dynamic_cast<U*>(ptr_));
  }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Identity: two handles are equal when they name the same object, alive or not.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return life_.get() == other.LifeToken().get();
  }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* other) const { return Get() == other && other != nullptr; }

  // For the engine and for identity tests: the pointer even when the object is dead.
  T* Unchecked() const { return ptr_; }
  const Life& LifeToken() const { return life_; }

 private:
  T& Checked() const {
    if (!*this) throw NullReference();
    return *ptr_;
  }

  T* ptr_ = nullptr;
  Life life_;
};

}  // namespace engine
