#include "ui/UiKit.h"

#include <memory>
#include <utility>

#include "engine/UIRect.h"

namespace ui {

namespace {

PictureSource pictureSource = nullptr;

}  // namespace

void SetPictureSource(PictureSource source) { pictureSource = source; }

engine::GameObject& Element(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject& object = engine.CreateObject(name, &parent.transform);
  object.transform.localPosition = {position.x, position.y, 0.0f};
  object.AddComponent<engine::UIRect>().size = size;
  return object;
}

engine::Image& Picture(engine::GameObject& object, const char* sprite, bool blocksInput) {
  engine::Image& image = object.AddComponent<engine::Image>();
  if (sprite && pictureSource) image.sprite = pictureSource(sprite);
  image.raycastTarget = blocksInput;
  return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float size, engine::Color colour, bool bold) {
  engine::Text& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.bold = bold;
  return label;
}

engine::AnimationClipRef StarPop() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "starPop";
  clip->duration = 0.4f;
  clip->Add(engine::AnimatedProperty::LocalScale)
      .Key(0.0f, {1.0f, 1.0f, 1.0f})
      .Key(0.15f, {1.45f, 1.45f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.4f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack);
  return clip;
}

engine::GameObject& Panel(engine::Engine& engine, const std::string& name, engine::GameObject& canvas,
                          const std::string& title, engine::Vector2 size, engine::GameObject** body) {
  engine::GameObject& shade = Element(engine, name, canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  Picture(shade, nullptr, true).color = kShade;
  engine::GameObject& card = Element(engine, "Panel", shade, {0.0f, -20.0f}, size);
  Picture(card, "panel", true);
  engine::GameObject& ribbon = Element(engine, "Ribbon", card, {0.0f, size.y * 0.5f - 10.0f}, {700.0f, 140.0f});
  // The ribbon stands out over the card's top edge; a tap on it is a tap on the panel.
  Picture(ribbon, "ribbon", true);
  Label(Element(engine, "Title", ribbon, {0.0f, 12.0f}, {620.0f, 100.0f}), title, 60.0f, kWhite);
  *body = &card;
  return shade;
}

engine::Button& PushButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, const std::string& text, const char* sprite) {
  engine::GameObject& object = Element(engine, name, parent, position, {400.0f, 140.0f});
  Picture(object, sprite, true);
  engine::Button& button = object.AddComponent<engine::Button>();
  Label(Element(engine, "Label", object, {0.0f, 6.0f}, {360.0f, 110.0f}), text, 58.0f, kWhite);
  return button;
}

SwitchView& ShowsSwitch(engine::Image& icon, const std::string& key, const char* onSprite, const char* offSprite) {
  SwitchView& view = icon.gameObject().AddComponent<SwitchView>();
  view.key = key;
  if (pictureSource) {
    view.onSprite = pictureSource(onSprite);
    view.offSprite = pictureSource(offSprite);
  }
  view.icon = icon;
  return view;
}

bool SwitchView::On() const { return GetEngine().settings().GetInt(key, 0) == 0; }

void SwitchView::Refresh() {
  const bool on = On();
  const engine::SpriteRef& sprite = on ? onSprite : offSprite;
  if (icon && icon->sprite != sprite) icon->sprite = sprite;
  if (!caption || captionName.empty()) return;
  std::string text = captionName + (on ? " On" : " Off");
  if (caption->text != text) caption->text = std::move(text);
}

}  // namespace ui
