/*
 * Forwards a component's calls to its owning object and the engine, guarding those that depend on
 * its state.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
Engine& Component::GetEngine() const { return owner_->GetEngine(); }
const std::string& Component::name() const { return owner_->name; }

bool Component::isActiveAndEnabled() const { return IsAlive() && enabledNow_ && owner_->activeInHierarchy(); }

// On a component that is dead or being destroyed only the flag changes; the engine is not told.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (IsAlive() && !destroying_) GetEngine().Switch(*this);
}

// Asks only that the object is active, so a component switched off by itself can still start one.
// A refusal returns an empty handle.
RoutineHandle Component::StartRoutine(Routine routine) {
  // Awake may start one too: its object is active though OnEnable has not run yet.
  if (!IsAlive() || !owner_->activeInHierarchy()) {
    Log::Warning("a routine of '" + name() + "' was not started: its object is inactive");
    return {};
  }
  return GetEngine().scheduler.StartOwned(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().scheduler.Stop(handle); }

void Component::StopAllRoutines() { GetEngine().scheduler.StopOwnedBy(this, true); }

}  // namespace engine
