/*
 * Simulates particles and emits new ones through Emit, for both the burst and the steady rate.
 * Update ages and moves the live ones, drops the expired, then handles a pending start or the
 * rate, so freed room is available to new particles.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  playPending_ = false;
  elapsed_ = 0.0f;
  owed_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  Random& random = GetEngine().random;
  const Vector3 origin = transform().position();
  // Particles beyond maxParticles are dropped, not postponed.
  const int room = std::max(0, maxParticles - particleCount());
  for (int i = 0; i < std::min(count, room); ++i) {
    const float angle = random.Range(angleMin, angleMax) * kPi / 180.0f;
    const float speed = random.Range(speedMin, speedMax);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.01f, random.Range(lifetimeMin, lifetimeMax));
    particles_.push_back(p);
  }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return Lerp(startColor, endColor, Clamp01(particle.age / particle.lifetime));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return Lerp(startSize, endSize, Clamp01(particle.age / particle.lifetime));
}

void ParticleSystem::OnEnable() { playPending_ = playOnEnable; }

void ParticleSystem::OnDisable() {
  playing_ = false;
  playPending_ = false;
  Clear();
}

void ParticleSystem::Update() {
  const float dt = GetEngine().time.deltaTime;
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position += Vector3{p.velocity.x * dt, p.velocity.y * dt, 0.0f};
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Starting here rather than in OnEnable lets settings made after switching on take effect.
  if (playPending_) {
    playPending_ = false;
    Play();
    return;
  }
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  // At rate 30 and dt 0.05, owed_ reaches 1.5: one particle is emitted and 0.5 carries over, so
  // the next frame emits two.
  owed_ += rate * dt;
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
}

}  // namespace engine
