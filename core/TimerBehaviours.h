// TimerBehaviours: the play clock of a level. Counts the play time in whole seconds (one at
// once when it starts, then one per second of game time, so a frozen time scale stops it) and
// publishes it in Contains::Time, from where a win offers it to PlayerData::BestTime. GamePlay
// adds it to its object and resumes it when a level starts playing; it dies with the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class TimerBehaviours : public engine::Component {
 public:
  float _currentTime = 0;
  bool IsCountTime = false;
  engine::RoutineHandle handleCountTiming;

  void Resume();
  void Pause();
  engine::Routine InitTiming();
};
