/*
 * Builds interface elements as game objects with rectangles, images, texts and buttons, and keeps
 * text inside its box by measuring it with cairo. Panels and buttons are assembled from the same
 * small helpers, which share one picture lookup that has to be set before they run. Each label
 * gets a component that fits its font at once and again when its text or font size changes. Switch
 * views read the settings store on every update, so nothing has to tell them of a change.
 */
#include "ui/UiKit.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/UIRect.h"

namespace ui {

namespace {

PictureSource pictureSource = nullptr;

}  // namespace

// Affects only elements built afterwards: sprites are looked up once, at creation. Passing null
// brings back plain colours.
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
  // Added after the text's fields are set, because Fit takes its text and size from them.
  FitsItsBox& fit = object.AddComponent<FitsItsBox>();
  fit.designSize = size;
  fit.Fit();
  return label;
}

// [SECTION] Measuring labels

namespace {

// The height of a line of the face, in font sizes: what the renderer steps down per line.
constexpr double kLineHeight = 1.17;

// One line's advance, measured with cairo's copy of the face the renderer uses.
double LineWidth(cairo_t* cr, const std::string& line) {
  if (line.empty()) return 0.0;
  cairo_text_extents_t extents;
  cairo_text_extents(cr, line.c_str(), &extents);
  // The ink of the last glyph can reach past the advance, while trailing spaces count only in the
  // advance, so the larger of the two is the width.
  return std::max(extents.x_advance, extents.x_bearing + extents.width);
}

}  // namespace

engine::Vector2 MeasureText(const std::string& text, float fontSize, bool bold) {
  // Written as a negated comparison so that a NaN size also returns zero.
  if (text.empty() || !(fontSize > 0.0f)) return {};
  // Nothing is drawn; the one-pixel surface exists because cairo needs a context to measure with.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, fontSize);
  double widest = 0.0;
  int lines = 0;
  size_t begin = 0;
  // The test is <= so that a trailing newline counts as a further empty line: "a\n" gives two
  // lines, 140.4 high at size 60.
  while (begin <= text.size()) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    widest = std::max(widest, LineWidth(cr, text.substr(begin, end - begin)));
    ++lines;
    begin = end + 1;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return {static_cast<float>(widest), static_cast<float>(lines * kLineHeight * fontSize)};
}

engine::Vector2 InkSize(const engine::Text& label) { return MeasureText(label.text, label.fontSize, label.bold); }

engine::Vector2 Overflow(const engine::Text& label) {
  const engine::Vector2 box = label.LocalSize();
  if (box.x <= 0.0f || box.y <= 0.0f) return {};
  const engine::Vector2 ink = InkSize(label);
  // Measured at the current, perhaps already shrunk, font size and against the whole box, without
  // kFitMargin.
  return {std::max(0.0f, ink.x - box.x), std::max(0.0f, ink.y - box.y)};
}

void FitsItsBox::Fit() {
  if (!label_) label_ = gameObject().GetComponent<engine::Text>();
  engine::Text* label = label_.Get();
  if (!label) return;
  // A size set from outside since the last fit is the new size asked for.
  if (fittedSize_ >= 0.0f && label->fontSize != fittedSize_) designSize = label->fontSize;
  // With no size asked for yet, the label's own size becomes the design size.
  if (designSize <= 0.0f) designSize = label->fontSize;
  const engine::Vector2 box = label->LocalSize();
  float size = designSize;
  if (box.x > 0.0f && box.y > 0.0f && !label->text.empty()) {
    const engine::Vector2 room = box * (1.0f - kFitMargin);
    // Measured at the design size, not the current one, so a label that shrank grows back when its
    // text gets shorter.
    const engine::Vector2 ink = MeasureText(label->text, designSize, label->bold);
    float scale = 1.0f;
    if (ink.x > room.x) scale = std::min(scale, room.x / ink.x);
    if (ink.y > box.y) scale = std::min(scale, box.y / ink.y);
    // In a box 540 wide the room is 518.4: text 600 wide at size 60 scales by 0.864 to 51.84,
    // while text 800 wide would need 0.648, stops at 0.75 and is drawn at 45, still too wide.
    size = designSize * std::max(scale, kSmallestFit);
  }
  if (label->fontSize != size) label->fontSize = size;
  fitted_ = label->text;
  fittedSize_ = size;
}

void FitsItsBox::LateUpdate() {
  const engine::Text* label = label_.Get();
  if (!label) return;
  // Only text and font size are watched; after changing the box or the weight, call Fit directly.
  if (label->text == fitted_ && label->fontSize == fittedSize_) return;
  Fit();
}

engine::AnimationClipRef StarPop() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "starPop";
  clip->duration = 0.4f;
  // The last key falls on the clip's duration and returns to scale 1, so the star ends at normal
  // size.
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
  // Centred 10 below the card's top edge: on a card 1000 high it spans 420 to 560, so 60 stand out
  // above the edge at 500.
  engine::GameObject& ribbon = Element(engine, "Ribbon", card, {0.0f, size.y * 0.5f - 10.0f}, {700.0f, 140.0f});
  // The ribbon stands out over the card's top edge; a tap on it is a tap on the panel.
  Picture(ribbon, "ribbon", true);
  // The box is the ribbon's flat middle: a title never reaches its folded ends.
  Label(Element(engine, "Title", ribbon, {0.0f, 12.0f}, {540.0f, 100.0f}), title, 60.0f, kWhite);
  *body = &card;
  // The shade is the root of the whole panel, so the caller shows or hides everything through it.
  return shade;
}

engine::Button& PushButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, const std::string& text, const char* sprite) {
  engine::GameObject& object = Element(engine, name, parent, position, {400.0f, 140.0f});
  // The face takes the presses; the caption is a child with no image of its own.
  Picture(object, sprite, true);
  engine::Button& button = object.AddComponent<engine::Button>();
  Label(Element(engine, "Label", object, {0.0f, 6.0f}, {360.0f, 110.0f}), text, 58.0f, kWhite);
  return button;
}

SwitchView& ShowsSwitch(engine::Image& icon, const std::string& key, const char* onSprite, const char* offSprite) {
  // The fields are filled in after the component is added, so a Refresh that runs before then
  // finds no icon or caption and skips them. The caption stays for the caller to set.
  SwitchView& view = icon.gameObject().AddComponent<SwitchView>();
  view.key = key;
  if (pictureSource) {
    view.onSprite = pictureSource(onSprite);
    view.offSprite = pictureSource(offSprite);
  }
  view.icon = icon;
  return view;
}

// The default of 0 means a switch that was never stored reads as on.
bool SwitchView::On() const { return GetEngine().settings().GetInt(key, 0) == 0; }

void SwitchView::Refresh() {
  const bool on = On();
  const engine::SpriteRef& sprite = on ? onSprite : offSprite;
  // Refresh runs on every update, so sprite and text are written only when they differ.
  if (icon && icon->sprite != sprite) icon->sprite = sprite;
  if (!caption || captionName.empty()) return;
  std::string text = captionName + (on ? " On" : " Off");
  if (caption->text != text) caption->text = std::move(text);
}

}  // namespace ui
