// BackgroundBehaviours: turns a background planet slowly about z, a step of rotateOffset
// degrees every physics step; its x and y angles are left alone.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class BackgroundBehaviours : public engine::Component {
 public:
  engine::Ref<engine::GameObject> planet;
  float rotateOffset = 0.01f;  // degrees per physics step

 protected:
  void FixedUpdate() override;
};
