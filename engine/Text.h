// Text: a UI label in DejaVu Sans (or Sans Bold), aligned left, centred or right in the
// element's rectangle and centred vertically; a "\n" starts a new line. fontSize is in the
// element's local units (reference pixels under a screen canvas). Labels are not pointer
// targets unless raycastTarget is set, so a button's label never steals its press.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class Text : public Component {
 public:
  Text() : Component(ComponentKind::Text) {}
  std::string text;
  float fontSize = 40.0f;
  Color color{0.1f, 0.1f, 0.1f, 1.0f};
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  bool raycastTarget = false;

  // The box the text is aligned in: the UIRect's size, else an empty box at the position.
  Vector2 LocalSize() const;
};

}  // namespace engine
