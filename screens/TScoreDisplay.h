// TScoreDisplay: the score pop-up's text. The card rules and undo take a pooled TColorText
// object, place it, call Show with the text and activate it; the object's own animation and its
// return to the pool do the rest.
#pragma once

#include <string>
#include <vector>

#include "core/CardEffects.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

class TScoreDisplay : public ScorePopupText {
 public:
  std::vector<engine::Ref<engine::TextMesh>> meshDisplay;
  std::vector<engine::Color> colorText;

  void Show(const std::string& value) override;
};
