/*
 * Forwards drag events to the ScrollContent found by View, which searches again for each event;
 * with none above, the event is dropped.
 */
#include "screens/ScrollRelay.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/ScrollContent.h"

ScrollContent* ScrollRelay::View() const {
  // The search starts at the parent, so the relay's own object is not considered.
  engine::Transform* parent = gameObject().transform.parent();
  return parent ? parent->gameObject().GetComponentInParent<ScrollContent>() : nullptr;
}

void ScrollRelay::OnBeginDrag(engine::PointerEventData& eventData) {
  if (ScrollContent* view = View()) view->OnBeginDrag(eventData);
}

void ScrollRelay::OnDrag(engine::PointerEventData& eventData) {
  if (ScrollContent* view = View()) view->OnDrag(eventData);
}

void ScrollRelay::OnEndDrag(engine::PointerEventData& eventData) {
  if (ScrollContent* view = View()) view->OnEndDrag(eventData);
}
