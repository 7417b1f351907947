// ParticleSystem: short-lived sprites thrown out from the object (win sparkles, star bursts).
// Play() throws the burst at once and then emits at `rate` per second for `duration` seconds
// (for ever when looping); each particle flies at a random speed and direction, falls with
// gravity, and fades and shrinks from its start to its end colour and size over its lifetime.
// particleCount() is the live count, which the particle-sound effect reads every frame.
// Simulated in world space, in game time; switching the object off clears it. A system
// starts by itself on its first frame after being switched on, unless playOnEnable is off
// (so a system made in code plays with the settings given after AddComponent). Variety comes from
// the engine's one random source, so a seeded run repeats.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() : Component(ComponentKind::Particles) {}
  SpriteRef sprite;  // empty: small squares
  int maxParticles = 200;
  int burstCount = 20;
  float rate = 0.0f;
  float duration = 1.0f;
  bool loop = false;
  float lifetimeMin = 0.6f;
  float lifetimeMax = 1.0f;
  float speedMin = 2.0f;
  float speedMax = 4.0f;
  float angleMin = 0.0f;  // direction, degrees counter-clockwise from +x
  float angleMax = 360.0f;
  Vector2 gravity{0.0f, -4.0f};
  Color startColor;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.3f;  // world units
  float endSize = 0.1f;
  int sortingOrder = 0;
  bool playOnEnable = true;

  void Play();
  // Stops emitting; live particles run out their lives.
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Look of a particle at its age.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool playPending_ = false;
  float elapsed_ = 0.0f;
  float owed_ = 0.0f;  // fraction of a particle the rate has earned
};

}  // namespace engine
