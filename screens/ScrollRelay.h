// ScrollRelay: sits on a pressable child of a ScrollContent (a level button) and hands the
// drags that begin on it to the nearest ScrollContent above it, so the map scrolls wherever the
// finger lands. A press without a drag is still the button's click.
#pragma once

#include "engine/Component.h"
#include "engine/PointerEvents.h"

class ScrollContent;

class ScrollRelay : public engine::Component, public engine::IPointerHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  ScrollContent* View() const;
};
