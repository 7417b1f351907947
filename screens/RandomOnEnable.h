// RandomOnEnable: shows one decoration, chosen at random, each time its object is switched on;
// the others of the list are hidden.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class RandomOnEnable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> transforms;

 protected:
  void OnEnable() override;
};
