/*
 * Builds the rating prompt as a hidden panel on its own canvas and hands every answer to one
 * RatePopup on the canvas root. BuildRatePrompt creates the root and popup first, because the star
 * and answer builders capture a reference to that popup in their click handlers. The panel call
 * then supplies the card that all visible pieces are parented to. The entrance tweens go on last,
 * and the shade is switched off before the popup receives it as panelRate.
 */
#include "scenes/RatePrompt.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/Assets.h"
#include "scenes/Decorations.h"
#include "screens/RatePopup.h"
#include "screens/Tweens.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kInk;
using ui::Label;
using ui::Picture;
using ui::PushButton;

constexpr engine::Vector2 kCardSize{880.0f, 1020.0f};
constexpr float kStarRowY = -110.0f;
constexpr float kStarStep = 150.0f;
constexpr float kStarSize = 136.0f;
constexpr float kOpenSeconds = 0.3f;

using PopupRef = engine::Ref<RatePopup>;

// The fade of the whole prompt and the pop of its card, both once, when it first shows.
void AddEntrance(engine::GameObject& shade, engine::GameObject& card) {
  // Starts at the tween's own startValue, so the prompt does not flash at full opacity before the
  // fade takes its first step.
  shade.AddComponent<engine::FadeGroup>().alpha = 0.0f;
  TweenAlpha& fade = shade.AddComponent<TweenAlpha>();
  fade.startValue = 0.0f;
  fade.endValue = 1.0f;
  // 0.3 * 0.6 = 0.18 seconds: the prompt is fully opaque while the card is still growing.
  fade.duration = kOpenSeconds * 0.6f;
  fade.IgnoreTimeScale = true;
  fade.playOnStart = true;

  card.transform.localScale = {0.85f, 0.85f, 1.0f};
  TweenTransforms& pop = card.AddComponent<TweenTransforms>();
  pop.TweenTransformProperty = TweenTransforms::TransformTypes::Scale;
  pop.startingVector = {0.85f, 0.85f, 1.0f};
  pop.endVector = {1.0f, 1.0f, 1.0f};
  pop.duration = kOpenSeconds;
  pop.IgnoreTimeScale = true;
  pop.playOnStart = true;
}

void BuildStars(engine::Engine& engine, engine::GameObject& card, RatePopup& popup) {
  const PopupRef owner(popup);
  for (int k = 0; k < RatePopup::kStars; ++k) {
    // The offset of 2 centres a row of five: k = 0 gives x = -300, k = 2 gives 0 and k = 4 gives
    // 300. A step of 150 against a size of 136 leaves 14 units between neighbours.
    const float x = (static_cast<float>(k) - 2.0f) * kStarStep;
    engine::GameObject& star = Element(engine, std::to_string(k + 1), card, {x, kStarRowY}, {kStarSize, kStarSize});
    Picture(star, "star_off", true);
    engine::Button& button = star.AddComponent<engine::Button>();
    button.onClick.AddListener([owner](engine::GameObject& pressed) {
      if (owner) owner->onBtnRate(pressed);
    });
    // Added in loop order, so index k holds the star named k + 1.
    popup.btn5star.emplace_back(button);
  }
}

void BuildAnswers(engine::Engine& engine, engine::GameObject& card, RatePopup& popup) {
  const PopupRef owner(popup);
  PushButton(engine, "Later", card, {-205.0f, -330.0f}, "Later", "button_blue")
      .onClick.AddListener([owner](engine::GameObject&) {
        if (owner) owner->onBtnRateLater();
      });
  PushButton(engine, "Never", card, {205.0f, -330.0f}, "Never", "button_grey")
      .onClick.AddListener([owner](engine::GameObject&) {
        if (owner) owner->onBtnNever();
      });
}

}  // namespace

RatePopup& BuildRatePrompt(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject("RatePrompt");
  root.AddComponent<engine::Canvas>().sortingOrder = kRatePromptSortingOrder;
  RatePopup& popup = root.AddComponent<RatePopup>();
  popup.sprite = Assets::Art().Get("star_on");

  // Filled in by ui::Panel through its last argument; it must not be dereferenced before that
  // call.
  engine::GameObject* card = nullptr;
  engine::GameObject& shade = ui::Panel(engine, "panelRate", root, "Rate Us", kCardSize, &card);
  engine::GameObject& mascot = Element(engine, "Mascot", *card, {0.0f, 250.0f}, {230.0f, 230.0f});
  Picture(mascot, "mascot");
  AddDrift(mascot, {0.0f, 12.0f}, 3.0f);
  popup.txtRate = Label(Element(engine, "txtRate", *card, {0.0f, 60.0f}, {780.0f, 150.0f}),
                        "Enjoying the game?\nTap a star to rate it!", 50.0f, kInk);
  BuildStars(engine, *card, popup);
  BuildAnswers(engine, *card, popup);
  AddEntrance(shade, *card);

  // Hidden until the prompt's start finds the counter due.
  shade.SetActive(false);
  // The popup sits on the root, not on this shade, so hiding the panel leaves the popup's own
  // object active.
  popup.panelRate = shade;
  return popup;
}

}  // namespace scenes
