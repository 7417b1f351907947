// Component: the base of every behaviour attached to a GameObject, and its lifecycle.
//
// Lifecycle (one contract for all): Awake once, when the component first exists in an active
// object (inside AddComponent / Instantiate, or after the whole scene is built); OnEnable each
// time it becomes active; Start once, before its first Update, in the order the scene fixes
// (startOrder, then creation order); Update, FixedUpdate and LateUpdate while active; OnDisable
// when switched off and before destruction; OnDestroy once. A component has its own switch as
// well as its object's (enabled): switched off, it gets no frame step and no pointer event, does
// not start, and draws nothing. An exception thrown from any step
// is logged and ends only that step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// What the presentation layer reads of a component without a cast: it walks every component
// of a table several times a frame.
enum class ComponentKind : uint8_t {
  Behaviour,
  Sprite,
  Image,
  Text,
  TextMesh,
  Particles,
  Collider,
  Canvas,
  FadeGroup,
  Button,
  Camera,
  UIRect
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  ComponentKind kind() const { return kind_; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& GetEngine() const;
  const std::string& name() const;
  bool isActiveAndEnabled() const;

  // The component's own switch, on from creation. Switching it off runs OnDisable (when it was
  // enabled); switching it on in an active object runs OnEnable, and Start before its first frame
  // step if it has not started. Its routines go on either way: only its object's switch and its
  // end stop them.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // Start steps run by ascending startOrder, then creation order. Scenes set it.
  int startOrder = 0;

  // A routine of this component: first step runs now; it ends when the component is destroyed
  // or its object is switched off.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  explicit Component(ComponentKind kind) : kind_(kind) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A 2D trigger contact began with another object's collider.
  virtual void OnTriggerEnter2D(GameObject& other) { (void)other; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;
  ComponentKind kind_ = ComponentKind::Behaviour;
  bool awoken_ = false;
  bool enabled_ = true;      // its own switch
  bool enabledNow_ = false;  // OnEnable ran and OnDisable has not: enabled in an active object
  bool started_ = false;
  bool destroying_ = false;  // its OnDisable/OnDestroy are under way: a second Destroy is a no-op
};

}  // namespace engine
