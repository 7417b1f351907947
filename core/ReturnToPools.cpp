#include "core/ReturnToPools.h"

#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void ReturnToPools::DoReturnToPools() {
  if (IsReturned) return;
  Return();
}

void ReturnToPools::MarkReturned() {
  IsReturned = true;
  StopTimer();
}

void ReturnToPools::OnEnable() {
  IsReturned = false;
  ++use_;
  StopTimer();
  if (!IsOnTime) return;
  // Untagged, so ending the game's routines leaves it running; owned by this component, so it
  // ends with the effect and never outlives it.
  timer_ = GetEngine().scheduler.Start(ReturnAfter(duration, use_), {}, this);
}

void ReturnToPools::OnDisable() {
  // Switched off while the object still counts as active: it is being destroyed, and a dying
  // object must not be handed to the pool.
  if (gameObject().activeInHierarchy()) {
    StopTimer();
    return;
  }
  if (!IsOnDisable || IsReturned) return;
  Return();
}

engine::Routine ReturnToPools::ReturnAfter(float seconds, uint64_t use) {
  co_await engine::WaitSeconds(seconds);
  if (use != use_ || IsReturned) co_return;
  timer_ = {};
  Return();
}

void ReturnToPools::Return() {
  MarkReturned();
  auto pool = PoolSystem::Instance();
  if (!pool) return;
  pool->ReturnToPool(poolId, gameObject());
}

void ReturnToPools::StopTimer() {
  if (!timer_) return;
  GetEngine().scheduler.Stop(timer_);
  timer_ = {};
}
