/*
 * Waits one frame after Start, then passes each listed component to Disable, which finds the
 * switch by the component's type and reports whether there was one.
 */
#include "screens/DisableOnEnable.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

bool DisableOnEnable::Disable(engine::Component& component) {
  // The casts test the real type of the object, so classes derived from these three are switched
  // too.
  if (auto* animator = dynamic_cast<engine::Animator*>(&component)) {
    animator->enabled = false;
    return true;
  }
  if (auto* button = dynamic_cast<engine::Button*>(&component)) {
    button->interactable = false;
    return true;
  }
  if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&component)) {
    particles->Stop();
    return true;
  }
  return false;
}

void DisableOnEnable::Start() { StartRoutine(DisableNextFrame()); }

engine::Routine DisableOnEnable::DisableNextFrame() {
  co_await engine::NextFrame();
  for (const auto& listed : componentsDisable) {
    // Empty entries are skipped without a warning.
    if (!listed) continue;
    if (!Disable(*listed)) engine::Log::Warning("DisableOnEnable: '" + listed->name() + "' has no switch to turn off");
  }
}
