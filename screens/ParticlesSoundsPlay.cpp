/*
 * Compares the live particle count with the last one each frame and plays a random sound on a
 * rise.
 */
#include "screens/ParticlesSoundsPlay.h"

#include "core/SoundSystems.h"
#include "engine/Engine.h"

void ParticlesSoundsPlay::Update() {
  if (!particle) return;
  const int live = particle->particleCount();
  if (live > _numberOfParticles) PlayOne();
  // Stored on falls too: 12, 5, 8 plays at 8.
  _numberOfParticles = live;
}

void ParticlesSoundsPlay::PlayOne() {
  if (soundIndex.empty()) return;
  auto sound = SoundSystems::Instance();
  if (!sound) return;
  const int pick = GetEngine().random.Range(0, static_cast<int>(soundIndex.size()));
  sound->PlaySound(soundIndex[static_cast<size_t>(pick)]);
}
