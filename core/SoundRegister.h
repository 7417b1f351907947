// SoundRegister: adds a scene's own clips to SoundSystems' libraries while it is enabled; with
// IsAutomaticClear it takes their indexes out again when it is switched off.
#pragma once

#include <vector>

#include "core/SoundSystems.h"
#include "engine/Component.h"

class SoundRegister : public engine::Component {
 public:
  std::vector<SoundItems> soundItems;
  std::vector<MusicItems> musicItems;
  bool IsAutomaticClear = false;

  void Clear();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
