// UiKit: the widgets every screen of the game is built from, on a screen canvas of the
// 1080 x 1920 reference (pixels, (0, 0) at the parent's centre, y up): a positioned element, a
// picture of the generated art, a label, a modal panel with its title ribbon, a push button.
// One look for every scene: change it here. The pictures themselves are the scene data's
// (scenes/art): the scenes name where Picture finds them before they build anything.
#pragma once

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Picture.h"
#include "engine/Text.h"

namespace ui {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.86f, 0.36f, 1.0f};
inline constexpr engine::Color kInk{0.24f, 0.16f, 0.08f, 1.0f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};

// The generated picture of a name (nullptr when there is none).
using PictureSource = engine::SpriteRef (*)(const char* name);
// Where Picture finds its pictures; until one is set, every picture is a plain colour.
void SetPictureSource(PictureSource source);

// The notices every screen shares, in one wording each.
inline constexpr const char* kNoVideoNotice = "No video is ready yet";
inline constexpr const char* kNotEnoughCoins = "Not enough coins";

// A child object with a UI rectangle of the given size at a position inside its parent.
engine::GameObject& Element(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 position, engine::Vector2 size);
// An image of the named generated picture (none: a plain colour); blocksInput takes presses.
engine::Image& Picture(engine::GameObject& object, const char* sprite, bool blocksInput = false);
// A label that fits its box: when its text (set now or at any later time) is too wide or too
// tall for the object's rectangle, its font shrinks until it fits, down to kSmallestFit of the
// size asked for; what still does not fit then runs over (and the layout test says so).
engine::Text& Label(engine::GameObject& object, const std::string& text, float size, engine::Color colour,
                    bool bold = true);

// [SECTION] Measuring labels

inline constexpr float kSmallestFit = 0.75f;
// Room kept free inside a box, so that the renderer's hinting at phone size never tips a text
// that fits over its edge.
inline constexpr float kFitMargin = 0.04f;

// The size a text takes when drawn in the game's face (DejaVu Sans, bold or not) at a font size:
// its widest line and the height of its lines, in the units of the font size.
engine::Vector2 MeasureText(const std::string& text, float fontSize, bool bold);
// How far a label's text runs past its box, across and down (zero when it fits, and for a label
// with no box).
engine::Vector2 Overflow(const engine::Text& label);
// The rectangle of the label's box that its text covers, in the label's own units about its
// centre: where the renderer puts the text for its alignment.
engine::Vector2 InkSize(const engine::Text& label);

// Keeps a label's text inside its box as the text changes (Label adds it).
class FitsItsBox : public engine::Component {
 public:
  float designSize = 0.0f;  // the font size asked for; the label may be drawn smaller

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override;

 private:
  engine::Ref<engine::Text> label_;
  std::string fitted_;
  float fittedSize_ = -1.0f;
};
// The short pop of a star that lights up.
engine::AnimationClipRef StarPop();
// A screen-wide shade that takes every press, with a rounded panel and its title ribbon; *body
// is the panel itself, where the content goes.
engine::GameObject& Panel(engine::Engine& engine, const std::string& name, engine::GameObject& canvas,
                          const std::string& title, engine::Vector2 size, engine::GameObject** body);
// A 400 x 140 button with a label; sprite is its face (a green one by default).
engine::Button& PushButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, const std::string& text, const char* sprite = "button_green");

// A stored on/off switch ("countMusic", "countSound": 0 on, anything else off) shown on an icon
// and, when there is one, a caption ("Music On"). Every view of a switch follows the store
// whenever it is shown, whichever button flipped it: the pause panel's icons and the settings
// card's can never disagree.
class SwitchView : public engine::Component {
 public:
  std::string key;
  engine::SpriteRef onSprite;
  engine::SpriteRef offSprite;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> caption;
  std::string captionName;  // "Music": the caption reads "Music On" or "Music Off"

  bool On() const;
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
};

// Puts a SwitchView on the icon's object, showing the stored switch `key` with the two named
// pictures.
SwitchView& ShowsSwitch(engine::Image& icon, const std::string& key, const char* onSprite, const char* offSprite);

}  // namespace ui
