// TextMesh: text drawn in the world at its transform (score pop-ups over the cards), sorted
// with the world's sprites by sortingOrder, then hierarchy order. characterSize is the font
// size in world units at scale 1; alignment is about the transform's position.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class TextMesh : public Component {
 public:
  TextMesh() : Component(ComponentKind::TextMesh) {}
  std::string text;
  float characterSize = 0.5f;
  Color color;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  int sortingOrder = 0;
};

}  // namespace engine
