/*
 * Adds rotateOffset to the kept angle each physics step, then subtracts the parent's z turn before
 * applying it.
 */
#include "screens/RotationOnEnable.h"

void RotationOnEnable::FixedUpdate() {
  rotate.z += rotateOffset;
  if (!transformRotate) return;
  engine::Transform& target = transformRotate->transform;
  const float parentZ = target.parent() ? target.parent()->RotationZ() : 0.0f;
  target.localEulerAngles = {rotate.x, rotate.y, rotate.z - parentZ};
}
