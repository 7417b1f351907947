#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/SceneVisuals.h"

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

namespace {

// A press at the button's centre reaches it unless something else takes the pointer there (a
// blocking panel over it, another control) or nothing there takes the pointer at all.
bool Reachable(const Button& button, const FRect& rect, const std::vector<Visual>& visuals, const ViewMapping& view) {
  const Vector2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  GameObject* hit = TopmostHit(visuals, view.ReferenceToWorld(centre).XY());
  return Input::HandlerOf(hit) == &button.gameObject();
}

}  // namespace

std::vector<ButtonInfo> ListButtons(Engine& engine) {
  std::vector<ButtonInfo> out;
  Presentation& presentation = Presentation::Of(engine);
  presentation.FitCanvases();
  // One walk for every button: a play scene lists dozens of buttons over thousands of objects.
  const ViewMapping view = Camera::MappingOf(engine);
  const std::vector<Visual> visuals = CollectVisuals(engine, nullptr);
  for (Button* button : engine.FindObjectsOfType<Button>()) {
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
    const auto rect = presentation.ScreenRectOf(button->gameObject());
    if (rect && !Reachable(*button, *rect, visuals, view)) continue;
    out.push_back({button->name(), rect.value_or(FRect{})});
  }
  return out;
}

}  // namespace engine
