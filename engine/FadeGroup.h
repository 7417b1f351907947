// FadeGroup: one alpha and two input switches for a whole UI subtree (a dialog, the loading
// overlay). alpha multiplies into every picture and text below; interactable off makes every
// button below refuse clicks; blocksRaycasts off makes the subtree transparent to the pointer,
// so what lies under it takes the press. Groups nest: the effects multiply.
#pragma once

#include "engine/Component.h"

namespace engine {

class FadeGroup : public Component {
 public:
  FadeGroup() : Component(ComponentKind::FadeGroup) {}
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
