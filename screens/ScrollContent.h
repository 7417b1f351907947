// ScrollContent: a view that the player drags up and down to scroll a tall content (the menu's
// level map). It sits on the view's object, whose rectangle is the visible window; the content
// is a child whose pivot is its top edge, placed by its anchored position at the view's top:
// y 0 shows the content's top, larger y scroll further down. A drag that begins on a button of
// the content reaches the view through that button's ScrollRelay.
//
// The engine draws no clipped rectangles, so the screen's bars lie over the view's edges, and
// the content's children that lie wholly outside the window (with a margin) are switched off:
// off-screen level buttons cost nothing to draw and cannot be pressed. Nothing runs while the
// content stands still.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PointerEvents.h"

class ScrollContent : public engine::Component, public engine::IPointerHandler, public engine::IScrollHandler {
 public:
  static constexpr float kCullMargin = 240.0f;
  // A wheel notch moves the content as far as a drag of this many reference pixels.
  static constexpr float kWheelStep = 160.0f;
  // A fling loses this share of its speed each second and stops below kRestSpeed.
  static constexpr float kFlingDamping = 0.92f;
  static constexpr float kRestSpeed = 20.0f;

  engine::Ref<engine::GameObject> content;
  // Total height of the content, in reference pixels; the drag keeps the window inside it.
  float contentHeight = 0.0f;

  float AnchoredY() const;
  // Drags and flings stay within [0, contentHeight - window]; a position set from outside
  // (the menu's start) is taken as it is.
  void SetAnchoredY(float y);
  float MaxScroll() const;
  float WindowHeight() const;
  bool IsMoving() const { return dragging_ || velocity_ != 0.0f; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnScroll(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void DragBy(float screenDeltaY);
  void Cull();

  bool dragging_ = false;
  float velocity_ = 0.0f;  // anchored pixels per second
  float culledAt_ = -1.0f;
  bool culled_ = false;
};
