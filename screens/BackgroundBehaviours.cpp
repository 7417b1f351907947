#include "screens/BackgroundBehaviours.h"

void BackgroundBehaviours::FixedUpdate() {
  if (!planet) return;
  // The world angle grows by the step; with the parent unchanged, so does the local one.
  planet->transform.localEulerAngles.z += rotateOffset;
}
