/*
 * Ties registration with the dispatcher to the component being enabled. A subclass that overrides
 * either step must call this one, or its per-frame calls are not set up or removed.
 */
#include "core/RegisterSystem.h"

#include "core/UpdateSystem.h"

void RegisterSystem::OnEnable() {
  // Without a dispatcher there is nobody to register with; the component then stays silent.
  auto dispatcher = UpdateSystem::Instance();
  if (!dispatcher) return;
  if (IsRegisterUpdateSystem) dispatcher->RegisterUpdate(*this);
  if (IsRegisterFixedUpdateSystem) dispatcher->RegisterFixedUpdate(*this);
  if (IsReigisterLateUpdateSystem) dispatcher->RegisterLatedUpdate(*this);
}

// Reads the flags afresh, so they must keep the values they had on enabling for each registration
// to be removed.
void RegisterSystem::OnDisable() {
  auto dispatcher = UpdateSystem::Instance();
  if (!dispatcher) return;
  if (IsRegisterUpdateSystem) dispatcher->RemoveUpdate(*this);
  if (IsRegisterFixedUpdateSystem) dispatcher->RemoveFixedUpdate(*this);
  if (IsReigisterLateUpdateSystem) dispatcher->RemoveLatedUpdate(*this);
}
