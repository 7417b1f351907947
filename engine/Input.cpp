/*
 * Queues pointer events and turns them into handler calls on scene objects. Dispatch routes each
 * queued event to Down, Moved, Up or Scrolled, which hit-test the point, climb to an object with a
 * handler and call it. Down, Moved and Up share one gesture state: the target chosen at the press
 * stays fixed until the gesture ends, whatever lies under the pointer later. Moved and Up store
 * lastPosition_ last, because Data derives the delta from it.
 */
#include "engine/Input.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Presentation.h"

namespace engine {

namespace {

bool HasHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    // A disabled handler does not count, so the press climbs on to an ancestor's handler.
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
  }
  return false;
}

}  // namespace

void Input::Press(Vector2 p) { queue_.push_back({Kind::Down, p, {}}); }
void Input::Move(Vector2 p) { queue_.push_back({Kind::Move, p, {}}); }
void Input::Release(Vector2 p) { queue_.push_back({Kind::Up, p, {}}); }
void Input::Scroll(Vector2 p, Vector2 notches) { queue_.push_back({Kind::Scroll, p, notches}); }

void Input::Tap(Vector2 p) {
  Press(p);
  Release(p);
}

GameObject* Input::PressedObject() const { return pressed_ ? target_.Get() : nullptr; }

GameObject* Input::HeldOver() const { return over_ ? PressedObject() : nullptr; }

void Input::Dispatch() {
  std::vector<Event> events;
  // The loop walks a local vector, so a handler that injects events cannot invalidate the
  // iteration by growing queue_.
  events.swap(queue_);
  for (const Event& e : events) {
    // A click may open a panel: the next event of the same batch must find it set up.
    presentation_->engine().FlushStarts();
    switch (e.kind) {
      case Kind::Down:
        Down(e.position);
        break;
      case Kind::Move:
        Moved(e.position);
        break;
      case Kind::Up:
        Up(e.position);
        break;
      case Kind::Scroll:
        Scrolled(e.position, e.notches);
        break;
    }
  }
}

GameObject* Input::HandlerOf(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr;) {
    if (HasHandler(*o)) return o;
    Transform* parent = o->transform.parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

IScrollHandler* Input::ScrollHandlerOf(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr;) {
    for (const auto& c : o->components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<IScrollHandler*>(c.get())) return handler;
    }
    Transform* parent = o->transform.parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

PointerEventData Input::Data(Vector2 p, GameObject* hit) const {
  const ViewMapping view = Camera::MappingOf(presentation_->engine());
  PointerEventData data;
  data.position = p;
  data.pressPosition = pressPosition_;
  data.delta = p - lastPosition_;
  data.worldPosition = view.ReferenceToWorld(p);
  data.pressWorldPosition = view.ReferenceToWorld(pressPosition_);
  data.dragging = dragging_;
  data.pointerPress = target_;
  data.hitObject = Ref<GameObject>(hit);
  return data;
}

void Input::Send(void (IPointerHandler::*event)(PointerEventData&), PointerEventData& data, const char* what) {
  GameObject* target = target_.Get();
  if (!target) return;
  // Gathered before any handler runs, since one may add components and reallocate the object's
  // vector. The Ref is tested again before each call because an earlier handler may have destroyed
  // or disabled a later one.
  std::vector<std::pair<Ref<Component>, IPointerHandler*>> handlers;
  for (const auto& c : target->components()) {
    if (auto* handler = dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(Ref<Component>(*c), handler);
  }
  for (auto& [component, handler] : handlers) {
    if (!component || !component->isActiveAndEnabled()) continue;
    Contain(std::string(what) + " of '" + target->name + "'", [&] { (handler->*event)(data); });
  }
}

// A press while one is still held (a lost release) ends the old gesture without a click.
void Input::Abandon() {
  if (!pressed_) return;
  if (dragging_) {
    PointerEventData data = Data(position_, nullptr);
    Send(&IPointerHandler::OnEndDrag, data, "OnEndDrag");
  }
  pressed_ = false;
  dragging_ = false;
  over_ = false;
  target_.Reset();
}

void Input::Down(Vector2 p) {
  // Must come before position_ is overwritten: an old drag's OnEndDrag reports the last point of
  // that gesture, not the new press.
  Abandon();
  position_ = p;
  pressPosition_ = p;
  lastPosition_ = p;
  pressed_ = true;
  dragging_ = false;
  GameObject* hit = presentation_->HitTest(p);
  GameObject* target = HandlerOf(hit);
  target_ = Ref<GameObject>(target);
  over_ = target != nullptr;
  // Without a target the press still counts as held; later moves find target_ empty and send
  // nothing.
  if (!target) return;
  PointerEventData data = Data(p, hit);
  Send(&IPointerHandler::OnPointerDown, data, "OnPointerDown");
}

void Input::Moved(Vector2 p) {
  position_ = p;
  if (!pressed_ || !target_) {
    lastPosition_ = p;
    return;
  }
  GameObject* under = presentation_->HitTest(p);
  over_ = HandlerOf(under) == target_.Get();
  const Vector2 travel = p - pressPosition_;
  // Squared lengths save a root: with a threshold of 10, travel (6, 8) gives 100 and starts a
  // drag, (6, 7) gives 85 and does not. Travel counts from the press, so small moves add up.
  const bool beyond = travel.x * travel.x + travel.y * travel.y >= dragThreshold * dragThreshold;
  if (!dragging_ && beyond) {
    dragging_ = true;
    PointerEventData data = Data(p, under);
    Send(&IPointerHandler::OnBeginDrag, data, "OnBeginDrag");
  }
  // The move that crosses the threshold sends both OnBeginDrag and OnDrag. dragging_ stays set if
  // the pointer returns to the press point, so that gesture can no longer click.
  if (dragging_) {
    PointerEventData data = Data(p, under);
    Send(&IPointerHandler::OnDrag, data, "OnDrag");
  }
  lastPosition_ = p;
}

void Input::Up(Vector2 p) {
  position_ = p;
  if (!pressed_) {
    lastPosition_ = p;
    return;
  }
  GameObject* under = target_ ? presentation_->HitTest(p) : nullptr;
  const bool onTarget = under && HandlerOf(under) == target_.Get();
  PointerEventData data = Data(p, under);
  Send(&IPointerHandler::OnPointerUp, data, "OnPointerUp");
  // target_ is tested again because OnPointerUp may have destroyed the object.
  if (!dragging_ && target_ && onTarget) Send(&IPointerHandler::OnPointerClick, data, "OnPointerClick");
  if (dragging_) Send(&IPointerHandler::OnEndDrag, data, "OnEndDrag");
  // Cleared only after the sends, so handlers of the release still see the gesture as pressed.
  pressed_ = false;
  dragging_ = false;
  over_ = false;
  target_.Reset();
  lastPosition_ = p;
}

void Input::Scrolled(Vector2 p, Vector2 notches) {
  GameObject* hit = presentation_->HitTest(p);
  IScrollHandler* handler = ScrollHandlerOf(hit);
  if (!handler) return;
  PointerEventData data = Data(p, hit);
  data.scrollDelta = notches;
  // Bypasses Send, which addresses the press target. A handler was found by climbing from hit, so
  // hit is not null here.
  Contain("OnScroll of '" + hit->name + "'", [&] { handler->OnScroll(data); });
}

}  // namespace engine
