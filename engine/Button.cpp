#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Presentation.h"

namespace engine {

void ClickEvent::Invoke(GameObject& button) const {
  const std::vector<Listener> listeners = listeners_;
  Ref<GameObject> target(button);
  for (const Listener& listener : listeners) {
    if (!target) return;
    if (listener) Contain("click of '" + button.name + "'", [&] { listener(button); });
  }
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    const FadeGroup* group = t->gameObject().GetComponent<FadeGroup>();
    if (group && !group->interactable) return false;
  }
  return true;
}

Image* Button::TargetGraphic() const {
  if (Image* image = targetGraphic.Get()) return image;
  return gameObject().GetComponent<Image>();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  (void)eventData;
  if (!IsInteractable()) return;
  onClick.Invoke(gameObject());
}

std::vector<ButtonInfo> ListButtons(Engine& engine) {
  std::vector<ButtonInfo> out;
  Presentation& presentation = Presentation::Of(engine);
  presentation.FitCanvases();
  for (Button* button : engine.FindObjectsOfType<Button>()) {
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
    const auto rect = presentation.ScreenRectOf(button->gameObject());
    out.push_back({button->name(), rect.value_or(FRect{})});
  }
  return out;
}

}  // namespace engine
