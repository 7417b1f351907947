// EventSystem: the play scene's stock button handler.
#pragma once

#include "core/Singleton.h"

class EventSystem : public Singleton<EventSystem> {
 public:
  void DrawHintCards();
};
