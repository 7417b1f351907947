// Synthesis: the building blocks of the game's sound: units and conversions, oscillators and
// noise, filters and envelopes, struck tones made of fading partials, and the output stage that
// normalises a rendered buffer into a 16-bit clip. The effects (SoundEffects) and the music
// (MusicMixer) are made from these.
//
// Tones are rendered into float buffers in blocks of kBlock samples; the small block loops are
// inline here so that the optimiser can vectorise them where they are used.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace scenes::audio {

//-----------------------------------------------------------------------------
// [SECTION] Units
//-----------------------------------------------------------------------------

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586476925;
// A tone stops rendering once it has fallen 50 dB below its own start; it is already quiet in
// the mix, so the cut is far below hearing and saves most of the work.
inline constexpr double kFallToInaudible = 5.76;  // ln(316): time constants to -50 dB
// Partials above this are left out: phone speakers turn them into hiss, not sparkle.
inline constexpr double kHighestPartialHz = 9000.0;

// Tones are rendered in blocks of this many samples. A block loop has a fixed length, works on
// buffers that cannot overlap, and carries nothing from one sample to the next, which is what
// lets the optimiser turn it into vector code: most of the synthesis time is spent in them.
inline constexpr int kBlock = 32;

inline size_t WholeBlocks(size_t frames) { return (frames + kBlock - 1) / kBlock * kBlock; }

// Clamped so that "forever" (a hold of 1e6 s) stays a valid frame count.
inline int Frames(double seconds) {
  return static_cast<int>(std::clamp(seconds * kSampleRate + 0.5, 0.0, static_cast<double>(1 << 29)));
}

inline float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Per-sample factor of an exponential fall with time constant `seconds`.
inline float FallFactor(double seconds) {
  return seconds > 0.0 ? static_cast<float>(std::exp(-1.0 / (seconds * kSampleRate))) : 0.0f;
}

inline int FramesToInaudible(double seconds) { return Frames(seconds * kFallToInaudible); }

// An exponential fall evaluated a span at a time: inside a span every sample's level is the
// span's level times a fixed power, so the per-sample loops carry no floating-point chain
// from one sample to the next and the processor overlaps them freely.
struct FallSpan {
  static constexpr size_t kLength = kBlock;
  std::array<float, kLength> powers{};
  float perSpan = 1.0f;

  explicit FallSpan(double seconds) {
    const float factor = FallFactor(seconds);
    float level = 1.0f;
    for (float& power : powers) {
      power = level;
      level *= factor;
    }
    perSpan = level;
  }
};

using Mono = std::vector<float>;

//-----------------------------------------------------------------------------
// [SECTION] Oscillators and noise
//-----------------------------------------------------------------------------

// Phase as a 32-bit fraction of a cycle: exact over any length, wraps by itself.
inline uint32_t PhaseStep(double hz) {
  return static_cast<uint32_t>(std::clamp(hz, 0.0, kSampleRate * 0.5) * (4294967296.0 / kSampleRate));
}

// The phase as cycles in [-0.5, 0.5).
inline float PhaseCycles(uint32_t phase) {
  return static_cast<float>(static_cast<int32_t>(phase)) * (1.0f / 4294967296.0f);
}

// Wraps cycles into [-0.5, 0.5); valid from -8.5 cycles up.
inline float WrapCycles(float x) { return x - static_cast<float>(static_cast<int>(x + 8.5f) - 8); }

// sin(2 pi x) for x in [-0.5, 0.5]: folded onto a quarter cycle, then a 9th-order polynomial
// (error below 4e-6, far under 16-bit resolution). Free of branches for the block loops.
inline float SinCycles(float x) {
  const float folded = std::max(std::min(x, 0.5f - x), -0.5f - x);
  const float t = static_cast<float>(kTwoPi) * folded;
  const float t2 = t * t;
  return t * (1.0f - t2 * (1.0f / 6.0f - t2 * (1.0f / 120.0f - t2 * (1.0f / 5040.0f - t2 * (1.0f / 362880.0f)))));
}

struct HarmonicLevels {
  float first, second, third, fourth;
};

// out[k] *= base + scale * shape[k] over one block.
inline void ShapeBlock(float* __restrict out, const float* __restrict shape, float base, float scale) {
  for (int k = 0; k < kBlock; ++k) out[k] *= base + scale * shape[k];
}

// A pitch that may glide while it sounds (effects only; one sample at a time).
class GlideOscillator {
 public:
  float Next(double hz) {
    const float value = SinCycles(PhaseCycles(phase_));
    phase_ += PhaseStep(hz);
    return value;
  }

 private:
  uint32_t phase_ = 0;
};

// xorshift32: fixed seeds keep every clip identical from run to run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}

  float Next() {  // [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  float Unit() { return 0.5f * (Next() + 1.0f); }
  float Range(float low, float high) { return low + (high - low) * Unit(); }

 private:
  uint32_t state_;
};

//-----------------------------------------------------------------------------
// [SECTION] Filters and envelopes
//-----------------------------------------------------------------------------

class LowPass {
 public:
  explicit LowPass(float cutoffHz = 20000.0f) { SetCutoff(cutoffHz); }
  void SetCutoff(float cutoffHz) {
    keep_ = static_cast<float>(std::exp(-kTwoPi * cutoffHz / kSampleRate));
    coefficient_ = 1.0f - keep_;
  }
  float Process(float x) {
    state_ = state_ * keep_ + coefficient_ * x;
    return state_;
  }

 private:
  float keep_ = 0.0f;
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

class HighPass {
 public:
  explicit HighPass(float cutoffHz) : low_(cutoffHz) {}
  float Process(float x) { return x - low_.Process(x); }

 private:
  LowPass low_;
};

// Band-pass with a movable centre (trapezoidal state-variable filter: stays stable while it
// sweeps).
class BandPass {
 public:
  void Set(float centreHz, float q) {
    const float g = static_cast<float>(std::tan(kTwoPi * 0.5 * centreHz / kSampleRate));
    const float k = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return v1;
  }

 private:
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Linear rise from 0, then an exponential fall to silence: the shape of every hit, tap and pop.
class Strike {
 public:
  Strike(double attack, double decay)
      : attackFrames_(std::max(1, Frames(attack))),
        fall_(FallFactor(decay)),
        length_(attackFrames_ + FramesToInaudible(decay)) {}

  float Next() {
    if (frame_ < attackFrames_) return static_cast<float>(frame_++) / static_cast<float>(attackFrames_);
    const float value = level_;
    level_ *= fall_;
    return value;
  }
  int Length() const { return length_; }

 private:
  int attackFrames_;
  float fall_;
  int length_;
  int frame_ = 0;
  float level_ = 1.0f;
};

// Gentle saturation: a cubic that flattens out at |x| = 1.5, so only the strongest peaks are
// squeezed. Callers keep |x| within 1.5.
inline float Saturate(float x) { return x - x * x * x * (1.0f / 6.75f); }

void RampIn(std::span<float> sound, double seconds);

//-----------------------------------------------------------------------------
// [SECTION] Tones
//-----------------------------------------------------------------------------

struct Partial {
  float ratio;
  float level;
  float decay;  // seconds per 1/e
};

// Adds level * r^n * sin(w n + phase), a sine fading with time constant `decay`, from
// sound[0] for as long as it is audible. A fading sine obeys
// y[n] = 2 r^4 cos(4w) y[n-4] - r^8 y[n-8], so four interleaved lanes advance together with no
// sine and no envelope to evaluate, and the optimiser runs the four lanes as one vector. Each
// partial runs only for its own life, so the quick upper ones cost almost nothing.
void AddPartial(std::span<float> sound, double hz, float level, double decay, double phase = 0.0);

// Struck or plucked tone left to ring out, for the music's plucks, bells and music box.
// Rendered into `sound`, whose memory is reused.
void StruckInto(Mono& sound, float hz, std::span<const Partial> partials, int maxFrames, double attack = 0.002);

inline constexpr std::array<Partial, 4> kPluck = {
    {{1.0f, 1.0f, 0.55f}, {2.0f, 0.38f, 0.28f}, {3.0f, 0.16f, 0.16f}, {4.0f, 0.07f, 0.10f}}};
inline constexpr std::array<Partial, 5> kBell = {
    {{1.0f, 1.0f, 0.9f}, {2.0f, 0.30f, 0.45f}, {3.0f, 0.10f, 0.25f}, {4.2f, 0.07f, 0.09f}, {5.43f, 0.035f, 0.05f}}};
inline constexpr std::array<Partial, 4> kMusicBox = {
    {{1.0f, 1.0f, 0.7f}, {2.0f, 0.22f, 0.3f}, {3.0f, 0.05f, 0.15f}, {5.2f, 0.04f, 0.04f}}};
inline constexpr std::array<Partial, 3> kCoin = {{{1.0f, 1.0f, 0.14f}, {2.0f, 0.12f, 0.06f}, {2.76f, 0.10f, 0.04f}}};

//-----------------------------------------------------------------------------
// [SECTION] Output
//-----------------------------------------------------------------------------

float Peak(std::span<const float> samples);

// Smooth fade to zero over the last `seconds` (a smoothstep, close to a raised cosine).
void FadeOutEnd(std::span<float> samples, double seconds);

// A zeroed buffer with room for the whole blocks MakePcm pads it to, so it never reallocates.
Mono ReservedForClip(size_t frames);

// Normalises the samples to `peakDb` and turns them into 16-bit PCM.
std::vector<int16_t> MakePcm(const char* name, Mono samples, float peakDb, bool saturate);

}  // namespace scenes::audio
