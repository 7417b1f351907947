// ReturnToPools: sits on a pooled effect and hands its object back to the pool after a life
// time, when it is switched off, or when asked. An object goes back at most once per use: each
// switch-on starts a new use, and a return cancels the timer of the use it ends, so a late timer
// can never pull an object out of the middle of its next use.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class ReturnToPools : public engine::Component {
 public:
  Enums::PoolType poolId = Enums::PoolType::PExploise;
  bool IsOnDisable = false;
  bool IsOnTime = false;
  float duration = 0.0f;
  bool IsReturned = false;

  // Hands the object back now, unless this use already did.
  void DoReturnToPools();
  // The pool has taken the object back: this use is over, and so is its timed return.
  void MarkReturned();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReturnAfter(float seconds, uint64_t use);
  void Return();
  void StopTimer();

  engine::RoutineHandle timer_;
  uint64_t use_ = 0;
};
