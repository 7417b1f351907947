// UiCanvans: the mascot on the Klondike play screen's target row. It wakes up 0.7 s after the
// level opens (animator flag "start": its idle animation) and eats the target markers that fly
// past it (flag "eat", true for 1 s from the latest marker).
#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class UiCanvans : public engine::Component {
 public:
  static constexpr float kWakeDelay = 0.7f;
  static constexpr float kEatTime = 1.0f;

  // The mascot while its scene lives; empty afterwards.
  static engine::Ref<UiCanvans> instance;

  engine::Ref<engine::Animator> animator;

  void eatItem();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine WakeUp();
  engine::Routine StopEating();
  void SetFlag(const char* flag, bool value);

  engine::RoutineHandle eating_;
};
