// EffectWin: a one-second effect (the result panels' star bursts) that removes itself.
#pragma once

#include "engine/Component.h"

class EffectWin : public engine::Component {
 public:
  static constexpr float kLifetime = 1.0f;

  float time = 0.0f;

 protected:
  void Update() override;
};
