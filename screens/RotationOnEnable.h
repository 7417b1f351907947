// RotationOnEnable: turns a transform about z a little every physics step (rotating
// backgrounds). The whole world rotation comes from `rotate`, so x and y are held at its values.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class RotationOnEnable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> transformRotate;
  float rotateOffset = 0.01f;  // degrees per physics step
  engine::Vector3 rotate{0.0f, 0.0f, 0.0f};

 protected:
  void FixedUpdate() override;
};
