// HintDisplay: the play scene's hint ghost. The gliding ghost animation is not built yet:
// showing a hint only records it and disabling clears it, so the rules and the cards can
// already call both.
#pragma once

#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Picture.h"

class HintDisplay : public Singleton<HintDisplay> {
 public:
  bool IsShowing = false;

  void ShowHint(engine::Vector3 start, engine::Vector3 end, engine::SpriteRef image) {
    (void)start;
    (void)end;
    (void)image;
    IsShowing = true;
  }
  void DisableHint() { IsShowing = false; }
};
