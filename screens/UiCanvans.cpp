/*
 * Drives the mascot's animator flags with timed routines. Start publishes the instance and
 * schedules "start"; eatItem raises "eat" and restarts the routine held in eating_ that lowers it.
 * Without an animator the flag changes do nothing.
 */
#include "screens/UiCanvans.h"

#include "engine/GameObject.h"

engine::Ref<UiCanvans> UiCanvans::instance;

void UiCanvans::Awake() {
  if (!animator) {
    if (auto* own = gameObject().GetComponent<engine::Animator>()) animator = engine::Ref<engine::Animator>(*own);
  }
}

void UiCanvans::Start() {
  instance = engine::Ref<UiCanvans>(*this);
  StartRoutine(WakeUp());
}

void UiCanvans::OnDestroy() {
  // Cleared only by its own holder, so a mascot destroyed late does not unregister a newer one.
  if (instance.Unchecked() == this) instance.Reset();
}

void UiCanvans::SetFlag(const char* flag, bool value) {
  if (animator) animator->SetBool(flag, value);
}

engine::Routine UiCanvans::WakeUp() {
  auto wait = engine::WaitSeconds(kWakeDelay);
  co_await wait;
  SetFlag("start", true);
}

void UiCanvans::eatItem() {
  SetFlag("eat", false);
  SetFlag("eat", true);
  // The latest marker's meal lasts its full second.
  if (eating_) StopRoutine(eating_);
  eating_ = StartRoutine(StopEating());
}

engine::Routine UiCanvans::StopEating() {
  auto wait = engine::WaitSeconds(kEatTime);
  co_await wait;
  SetFlag("eat", false);
}
