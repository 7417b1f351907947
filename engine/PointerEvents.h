// Pointer events: what the input module (engine/Input) delivers to objects. A component that
// wants them also derives from IPointerHandler and overrides the events it cares about; a
// press goes to the nearest object, from the one hit upwards, that has such a component, and
// every handler component of that object hears the whole gesture (capture), even when the
// pointer leaves it. Used by the cards (drag and tap) and by Button (click). A mouse wheel's
// turn is an event of its own (IScrollHandler), outside any gesture.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vector2 position;       // reference pixels, from the top-left, y down
  Vector2 pressPosition;  // where the gesture began
  Vector2 delta;          // since the previous event of the gesture
  Vector3 worldPosition;  // position through the main camera, z 0
  Vector3 pressWorldPosition;
  bool dragging = false;
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> hitObject;     // what lies under the pointer now (may be empty)
  // A wheel's turn in notches: y > 0 away from the player (the page moves down, as a finger
  // drawn downwards moves it).
  Vector2 scrollDelta;
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) { (void)eventData; }
  virtual void OnPointerUp(PointerEventData& eventData) { (void)eventData; }
  // Press and release on the same object without a drag in between.
  virtual void OnPointerClick(PointerEventData& eventData) { (void)eventData; }
  virtual void OnBeginDrag(PointerEventData& eventData) { (void)eventData; }
  virtual void OnDrag(PointerEventData& eventData) { (void)eventData; }
  virtual void OnEndDrag(PointerEventData& eventData) { (void)eventData; }
};

// A wheel turned over an object goes to the nearest object, from the one under the pointer
// upwards, that has a component deriving from this (a scrolled view under its buttons).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
