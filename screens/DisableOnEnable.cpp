/*
 * Starts a routine that waits one frame, then disables the listed components, skipping empty
 * references.
 */
#include "screens/DisableOnEnable.h"

void DisableOnEnable::Start() { StartRoutine(DisableNextFrame()); }

engine::Routine DisableOnEnable::DisableNextFrame() {
  co_await engine::NextFrame();
  for (const auto& listed : componentsDisable) {
    if (listed) listed->SetEnabled(false);
  }
}
