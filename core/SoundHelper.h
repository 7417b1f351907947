// SoundHelper: gives a scene object a sound source of its own that honours the stored sound
// switch ("countSound", 0 on). SoundSystems re-applies the switch to every active helper when the
// player turns sound on or off; a helper enabled later applies it itself.
#pragma once

#include <functional>

#include "core/Enums.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

class SoundHelper : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> soundPlayer;

  void UpdateStatusSound();
  void Init(Enums::SoundIndex soundIndex, bool IsLoop, float volume);
  void PlaySound();
  void StopSound();
  void UpdatePitch(float value, bool IsUseAnimation, float time, std::function<void()> OnUpdateCompleted);
  float GetPitch() const;

 protected:
  void OnEnable() override;
};
