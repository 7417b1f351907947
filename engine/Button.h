// Button: a clickable UI element. A click (press and release on it without a drag) calls its
// onClick listeners with the button's own object, so one handler can serve many buttons and
// tell them apart by name. A button that is not interactable, or that sits under a fade group
// that is not, still takes the press (it is not a hole in the panel) but does nothing.
// While held with the pointer over it, its target picture draws darker; a refusing button
// draws greyed. ListButtons feeds the state dump and the test harness.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"

namespace engine {

class Engine;
class Image;

class ClickEvent {
 public:
  using Listener = std::function<void(GameObject& button)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  // Each listener is contained on its own; a listener may add or remove listeners.
  void Invoke(GameObject& button) const;

 private:
  std::vector<Listener> listeners_;
};

class Button : public Component, public IPointerHandler {
 public:
  Button() : Component(ComponentKind::Button) {}
  bool interactable = true;
  ClickEvent onClick;
  Ref<Image> targetGraphic;  // empty: the Image on the button's own object
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.75f};

  // Its own flag and every fade group above it.
  bool IsInteractable() const;
  Image* TargetGraphic() const;

  void OnPointerClick(PointerEventData& eventData) override;
};

struct ButtonInfo {
  std::string name;
  FRect rect;  // reference pixels: x, y of the top-left corner, width, height
};

// Active, interactable buttons in hierarchy order, with their rectangles on screen: only those
// that a press at their centre reaches, so a button under a blocking panel is left out.
std::vector<ButtonInfo> ListButtons(Engine& engine);

}  // namespace engine
