// Input: the pointer (mouse or first touch) turned into per-object events. Backends, the
// replay player and tests inject press, move and release in reference pixels; the engine's
// input step (Engine::Iterate, before any game code of the frame but the pending start steps,
// whatever the time scale) delivers them one at a time, in order, as IPointerHandler events;
// start steps still pending run before each event, so nothing hears the pointer unstarted:
//   press    hit test (UI first, then the world, topmost first); the nearest object from
//            the hit upwards with a handler takes the gesture; OnPointerDown.
//   move     past dragThreshold from the press: OnBeginDrag once, then OnDrag every move.
//   release  OnPointerUp; OnPointerClick when there was no drag and the pointer is still
//            over the same object; OnEndDrag when there was a drag.
//   scroll   a wheel's turn: OnScroll on the nearest object upwards from the hit that has an
//            IScrollHandler; it starts and ends no gesture.
// Every handler call is contained; a target destroyed mid-gesture simply hears nothing more.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"

namespace engine {

class GameObject;
class Presentation;

class Input {
 public:
  explicit Input(Presentation& presentation) : presentation_(&presentation) {}

  float dragThreshold = 10.0f;  // reference pixels

  void Press(Vector2 referencePixels);
  void Move(Vector2 referencePixels);
  void Release(Vector2 referencePixels);
  // Press and release at one point (a tap).
  void Tap(Vector2 referencePixels);
  // A mouse wheel turned by `notches` (y > 0 away from the player) with the pointer there.
  void Scroll(Vector2 referencePixels, Vector2 notches);

  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return pressed_ && dragging_; }
  Vector2 position() const { return position_; }
  int PendingCount() const { return static_cast<int>(queue_.size()); }
  // The object that took the current press, while it is held and still exists.
  GameObject* PressedObject() const;
  // The same, but only while the pointer is over it (a held button draws pressed).
  GameObject* HeldOver() const;

  // Delivers the queued events; events injected meanwhile wait for the next call.
  void Dispatch();
  // The object that takes a press whose hit is `hit`: the nearest one upwards with a handler.
  static GameObject* HandlerOf(GameObject* hit);
  // The same for a wheel's turn: the nearest one upwards with an IScrollHandler.
  static IScrollHandler* ScrollHandlerOf(GameObject* hit);

 private:
  enum class Kind { Down, Move, Up, Scroll };
  struct Event {
    Kind kind;
    Vector2 position;
    Vector2 notches;
  };

  void Down(Vector2 p);
  void Moved(Vector2 p);
  void Up(Vector2 p);
  void Scrolled(Vector2 p, Vector2 notches);
  void Abandon();
  PointerEventData Data(Vector2 p, GameObject* hit) const;
  void Send(void (IPointerHandler::*event)(PointerEventData&), PointerEventData& data, const char* what);

  Presentation* presentation_;
  std::vector<Event> queue_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool over_ = false;
  Vector2 position_;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  Ref<GameObject> target_;
};

}  // namespace engine
