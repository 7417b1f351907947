/*
 * Steps a one-emitter scene frame by frame and checks the particle counts and positions it
 * reports. A Sparkles boots an engine from a seed and keeps a pointer to the emitter, and Frames
 * then advances it at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::EngineConfig Seeded(uint64_t seed) {
  engine::EngineConfig config;
  config.seed = seed;
  return config;
}

struct Sparkles {
  explicit Sparkles(uint64_t seed) : eng(Seeded(seed)) {
    // Booting from the constructor body matters: by then system has had its null initialiser, so
    // the pointer the callback stores is kept.
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          system = &e.CreateObject("Sparkles").AddComponent<engine::ParticleSystem>();
          system->burstCount = 10;
          system->rate = 60.0f;
          system->duration = 0.5f;
          system->lifetimeMin = 0.3f;
          system->lifetimeMax = 0.6f;
        },
        "Test");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Iterate(kFrame);
  }
  engine::Engine eng;
  engine::ParticleSystem* system = nullptr;
};

TEST(ParticlesCount, RisesWhilePlayingAndFallsToNothing) {
  Sparkles s(7);
  EXPECT_EQ(s.system->particleCount(), 0);
  s.Frames(1);  // plays by itself on its first frame
  EXPECT_EQ(s.system->particleCount(), 10);
  int before = s.system->particleCount();
  s.Frames(10);
  EXPECT_GT(s.system->particleCount(), before);
  // 71 frames in total, about 1.18 s, which outlasts 0.5 s of emission plus the longest lifetime
  // of 0.6 s.
  s.Frames(60);
  EXPECT_FALSE(s.system->isPlaying());
  EXPECT_EQ(s.system->particleCount(), 0);
}

TEST(ParticlesCount, StopEndsEmissionAndSwitchingOffClears) {
  Sparkles s(7);
  s.Frames(1);
  s.system->Stop();
  s.Frames(1);
  EXPECT_LE(s.system->particleCount(), 10);
  s.system->Play();
  EXPECT_GT(s.system->particleCount(), 0);
  s.system->gameObject().SetActive(false);
  EXPECT_EQ(s.system->particleCount(), 0);
}

TEST(ParticlesCount, NeverExceedsItsMaximum) {
  Sparkles s(7);
  s.system->maxParticles = 12;
  // A burst of 10 plus about one particle a frame would pass 12 within a few frames, so the cap
  // decides the count.
  s.Frames(20);
  EXPECT_EQ(s.system->particleCount(), 12);
}

TEST(ParticlesVariety, SameSeedSameSparkles) {
  Sparkles a(42);
  Sparkles b(42);
  Sparkles c(43);
  a.Frames(5);
  b.Frames(5);
  c.Frames(5);
  // Fatal on mismatch, because the loop below indexes both systems by a's count.
  ASSERT_EQ(a.system->particleCount(), b.system->particleCount());
  for (int i = 0; i < a.system->particleCount(); ++i) {
    EXPECT_EQ(a.system->particles()[i].position, b.system->particles()[i].position);
  }
  EXPECT_NE(a.system->particles()[0].position, c.system->particles()[0].position);
}

}  // namespace
