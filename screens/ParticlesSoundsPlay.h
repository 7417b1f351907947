// ParticlesSoundsPlay: gives a particle effect its sound. Whenever the live particle count
// grows past the count of the frame before (a new burst), one sound drawn from soundIndex
// plays. The first frame compares with 10, so a small trickle after a switch-on stays quiet.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

class ParticlesSoundsPlay : public engine::Component {
 public:
  static constexpr int kStartCount = 10;

  int _numberOfParticles = kStartCount;
  std::vector<Enums::SoundIndex> soundIndex;
  engine::Ref<engine::ParticleSystem> particle;

 protected:
  // A pooled effect comes back to the count it had when it was made, so every use sounds alike.
  void OnEnable() override { _numberOfParticles = kStartCount; }
  void Update() override;

 private:
  void PlayOne();
};
