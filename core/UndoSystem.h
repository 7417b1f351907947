// UndoSystem: the play scene's move history. Only the zone probes' result is here so far;
// recording and taking moves back come with the undo booster.
#pragma once

#include "core/Singleton.h"

class UndoSystem : public Singleton<UndoSystem> {
 public:
  bool IsUndoReady = true;
  int count = 0;
};
