// TextActive: a text that lives for one second of game time. A rising one (count 1) climbs a
// unit a second and is destroyed at the end; a notice (count 0) hides itself and is ready to be
// shown again. Used on notices and throwaway score texts.
#pragma once

#include "engine/Component.h"

class TextActive : public engine::Component {
 public:
  static constexpr float kLifetime = 1.0f;

  float time = 0.0f;
  int count = 0;
  float move = 0.0f;

 protected:
  void Update() override;
};
