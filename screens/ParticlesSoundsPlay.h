// ParticlesSoundsPlay: gives a particle effect its sound. Whenever the live particle count
// grows past the count of the frame before (a new burst), one sound drawn from soundIndex
// plays. The first frame compares with 10, so a small first trickle stays quiet; after that the
// count kept is the last frame's, also across a switch-off (a pooled effect's next burst sounds).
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
  void Update() override;

 private:
  void PlayOne();
};
