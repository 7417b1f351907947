#include "screens/ScrollContent.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/UIRect.h"

namespace {

// A single frame's speed reading is noisy; half of it goes into the fling.
constexpr float kSpeedBlend = 0.5f;
// Lower bound for the divisor in OnDrag, where a zero or tiny frame time would blow the speed up.
constexpr float kShortestFrame = 1.0f / 120.0f;

// Height of the view's top edge above its pivot: 1000 tall with pivot y 0.5 gives 500.
float TopOf(const engine::GameObject& view) {
  return engine::UIRect::SizeOf(view).y * (1.0f - engine::UIRect::PivotOf(view).y);
}

}  // namespace

float ScrollContent::AnchoredY() const {
  if (!content) return 0.0f;
  return content->transform.localPosition.y - TopOf(gameObject());
}

void ScrollContent::SetAnchoredY(float y) {
  if (!content) return;
  engine::Vector3 place = content->transform.localPosition;
  place.y = TopOf(gameObject()) + y;
  content->transform.localPosition = place;
}

float ScrollContent::WindowHeight() const { return engine::UIRect::SizeOf(gameObject()).y; }

// Content shorter than the window gives 0, which stops scrolling and keeps the bounds passed to
// std::clamp in order.
float ScrollContent::MaxScroll() const { return std::max(0.0f, contentHeight - WindowHeight()); }

void ScrollContent::OnBeginDrag(engine::PointerEventData& eventData) {
  // The move that begins a drag also arrives as its first drag step.
  (void)eventData;
  dragging_ = true;
  velocity_ = 0.0f;
}

void ScrollContent::OnDrag(engine::PointerEventData& eventData) {
  if (!dragging_) return;
  DragBy(eventData.delta.y);
  const float frame = std::max(GetEngine().time.unscaledDeltaTime, kShortestFrame);
  // The sign flips as in DragBy. From rest, a finger moving up 10 pixels in 1/60 s gives a speed
  // of 300.
  velocity_ = velocity_ * (1.0f - kSpeedBlend) - eventData.delta.y / frame * kSpeedBlend;
}

void ScrollContent::OnEndDrag(engine::PointerEventData& eventData) {
  (void)eventData;
  dragging_ = false;
  if (std::abs(velocity_) < kRestSpeed) velocity_ = 0.0f;
}

void ScrollContent::OnScroll(engine::PointerEventData& eventData) {
  // A finger drawn down the screen (positive y) is what a notch away from the player stands for.
  velocity_ = 0.0f;
  DragBy(eventData.scrollDelta.y * kWheelStep);
}

void ScrollContent::Update() {
  if (dragging_ || velocity_ == 0.0f) return;
  const float frame = GetEngine().time.unscaledDeltaTime;
  const float before = AnchoredY();
  const float after = std::clamp(before + velocity_ * frame, 0.0f, MaxScroll());
  SetAnchoredY(after);
  // Raising to the frame time makes the slowdown independent of the frame rate: 8% of the speed is
  // left after one second, about 28% after half.
  velocity_ *= std::pow(1.0f - kFlingDamping, frame);
  const bool atEdge = after == 0.0f || after == MaxScroll();
  if (atEdge || std::abs(velocity_) < kRestSpeed) velocity_ = 0.0f;
}

void ScrollContent::LateUpdate() {
  const float now = AnchoredY();
  if (culled_ && now == culledAt_) return;
  Cull();
  culledAt_ = now;
  culled_ = true;
}

void ScrollContent::DragBy(float screenDeltaY) {
  // Screen y grows downwards: a finger moving up pulls the content up, further into the map.
  const float y = std::clamp(AnchoredY() - screenDeltaY, 0.0f, MaxScroll());
  SetAnchoredY(y);
}

void ScrollContent::Cull() {
  if (!content) return;
  // The window in the content's own coordinates, where y falls from 0 at the top. Scrolled to 500
  // with a window of 1000, the limits are -260 and -1740.
  const float top = -AnchoredY() + kCullMargin;
  const float bottom = -AnchoredY() - WindowHeight() - kCullMargin;
  for (engine::Transform* child : content->transform.children()) {
    const float half = engine::UIRect::SizeOf(child->gameObject()).y * 0.5f;
    const float y = child->localPosition.y;
    const bool inView = y - half < top && y + half > bottom;
    if (child->gameObject().activeSelf() != inView) child->gameObject().SetActive(inView);
  }
}
