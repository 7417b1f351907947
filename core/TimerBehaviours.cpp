#include "core/TimerBehaviours.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Contains.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "playscreen/UIBehaviours.h"

namespace {

// The variant's scene name, not "GamePlaying": stopping a level's play routines leaves the clock.
std::string ClockTag() {
  const auto manager = GameManager::Instance();
  return manager ? Enums::SceneName(manager->GameType) : std::string{};
}

}  // namespace

void TimerBehaviours::Resume() {
  IsCountTime = true;
  engine::Scheduler& scheduler = GetEngine().scheduler;
  scheduler.Stop(handleCountTiming);
  // Owned by this component, so a clock left running when its scene ends dies with it.
  handleCountTiming = scheduler.Start(InitTiming(), ClockTag(), this);
}

void TimerBehaviours::Pause() {
  IsCountTime = false;
  GetEngine().scheduler.Stop(handleCountTiming);
}

engine::Routine TimerBehaviours::InitTiming() {
  while (IsCountTime) {
    _currentTime = std::clamp(_currentTime + 1.0f, 0.0f, std::numeric_limits<float>::max());
    if (!UIBehaviours::Instance()) co_return;
    Contains::Time = _currentTime;
    auto tick = engine::WaitSeconds(1.0f);
    co_await tick;
  }
}
