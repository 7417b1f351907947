// SoundLibrary: the synthesiser behind the game's sound effects and music.
//
// Everything is rendered into float buffers, then normalised into 16-bit clips. The music is
// built like a small sampler: each distinct tone (instrument, pitch, brightness) is rendered
// once per track without its release, and every note using it is mixed in with its own length
// and loudness. That, and doing the heavy loops in vectorisable blocks, keeps a 30-second loop
// within a few tens of milliseconds.
//
// [SECTION] Units
// [SECTION] Oscillators and noise
// [SECTION] Filters and envelopes
// [SECTION] Tones
// [SECTION] Output
// [SECTION] Sound effects
// [SECTION] Music: mixing and room
// [SECTION] Music: instruments and rendering
// [SECTION] Music: tracks
// [SECTION] SoundLibrary

#include "scenes/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/Log.h"

namespace scenes {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Units
//-----------------------------------------------------------------------------

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 6.283185307179586476925;
// A tone stops rendering once it has fallen 50 dB below its own start; it is already quiet in
// the mix, so the cut is far below hearing and saves most of the work.
constexpr double kFallToInaudible = 5.76;  // ln(316): time constants to -50 dB
// Partials above this are left out: phone speakers turn them into hiss, not sparkle.
constexpr double kHighestPartialHz = 9000.0;

// Tones are rendered in blocks of this many samples. A block loop has a fixed length, works on
// buffers that cannot overlap, and carries nothing from one sample to the next, which is what
// lets the optimiser turn it into vector code: most of the synthesis time is spent in them.
constexpr int kBlock = 32;

size_t WholeBlocks(size_t frames) { return (frames + kBlock - 1) / kBlock * kBlock; }

constexpr std::array<const char*, SoundLibrary::kSoundCount + 1> kSoundNames = {"None",
                                                                                "Draw",
                                                                                "Error",
                                                                                "Press",
                                                                                "Correct",
                                                                                "Completed",
                                                                                "FireworksExploseI",
                                                                                "FireowrksExploseII",
                                                                                "FireowrksExploseIII",
                                                                                "star1",
                                                                                "star2",
                                                                                "star3",
                                                                                "giftcoins",
                                                                                "giftitem",
                                                                                "getcoins",
                                                                                "button"};

constexpr std::array<const char*, SoundLibrary::kMusicCount + 1> kMusicNames = {
    "None", "Background_I", "Background_II", "Background_III", "WinMusic", "LoseMusic", "StartMusic"};

// Clamped so that "forever" (a hold of 1e6 s) stays a valid frame count.
int Frames(double seconds) {
  return static_cast<int>(std::clamp(seconds * kSampleRate + 0.5, 0.0, static_cast<double>(1 << 29)));
}

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Per-sample factor of an exponential fall with time constant `seconds`.
float FallFactor(double seconds) {
  return seconds > 0.0 ? static_cast<float>(std::exp(-1.0 / (seconds * kSampleRate))) : 0.0f;
}

int FramesToInaudible(double seconds) { return Frames(seconds * kFallToInaudible); }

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
uint32_t PhaseStep(double hz) {
  return static_cast<uint32_t>(std::clamp(hz, 0.0, kSampleRate * 0.5) * (4294967296.0 / kSampleRate));
}

// The phase as cycles in [-0.5, 0.5).
float PhaseCycles(uint32_t phase) { return static_cast<float>(static_cast<int32_t>(phase)) * (1.0f / 4294967296.0f); }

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
void ShapeBlock(float* __restrict out, const float* __restrict shape, float base, float scale) {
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
float Saturate(float x) { return x - x * x * x * (1.0f / 6.75f); }

void RampIn(std::span<float> sound, double seconds) {
  const size_t frames = std::min(sound.size(), static_cast<size_t>(std::max(1, Frames(seconds))));
  for (size_t i = 0; i < frames; ++i) sound[i] *= static_cast<float>(i) / static_cast<float>(frames);
}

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
void AddPartial(std::span<float> sound, double hz, float level, double decay, double phase = 0.0) {
  if (hz >= kHighestPartialHz || level == 0.0f) return;
  const size_t frames = std::min(sound.size(), static_cast<size_t>(FramesToInaudible(decay)));
  const double w = kTwoPi * hz / kSampleRate;
  const double r = std::exp(-1.0 / (decay * kSampleRate));
  const auto exact = [&](size_t n) {
    const double t = static_cast<double>(n);
    return static_cast<float>(level * std::pow(r, t) * std::sin(w * t + phase));
  };
  if (frames < 8) {
    for (size_t n = 0; n < frames; ++n) sound[n] += exact(n);
    return;
  }
  std::array<float, 4> older{};  // y[n-8 .. n-5]
  std::array<float, 4> old{};    // y[n-4 .. n-1]
  for (size_t m = 0; m < 4; ++m) {
    older[m] = exact(m);
    old[m] = exact(m + 4);
    sound[m] += older[m];
    sound[m + 4] += old[m];
  }
  const float c = static_cast<float>(2.0 * std::pow(r, 4.0) * std::cos(4.0 * w));
  const float d = static_cast<float>(std::pow(r, 8.0));
  float* out = sound.data();
  size_t n = 8;
  for (; n + 4 <= frames; n += 4) {
    for (size_t m = 0; m < 4; ++m) {
      const float y = c * old[m] - d * older[m];
      older[m] = old[m];
      old[m] = y;
      out[n + m] += y;
    }
  }
  for (size_t m = 0; n + m < frames; ++m) out[n + m] += c * old[m] - d * older[m];
}

// Struck or plucked tone left to ring out, for the music's plucks, bells and music box.
// Rendered into `sound`, whose memory is reused.
void StruckInto(Mono& sound, float hz, std::span<const Partial> partials, int maxFrames, double attack = 0.002) {
  double longest = 0.0;
  for (const Partial& partial : partials) {
    if (hz * partial.ratio < kHighestPartialHz) longest = std::max(longest, static_cast<double>(partial.decay));
  }
  const size_t frames = static_cast<size_t>(std::min(maxFrames, Frames(attack) + FramesToInaudible(longest)));
  sound.assign(WholeBlocks(frames), 0.0f);
  for (const Partial& partial : partials) AddPartial(sound, hz * partial.ratio, partial.level, partial.decay);
  sound.resize(frames);
  RampIn(sound, attack);
}

constexpr std::array<Partial, 4> kPluck = {
    {{1.0f, 1.0f, 0.55f}, {2.0f, 0.38f, 0.28f}, {3.0f, 0.16f, 0.16f}, {4.0f, 0.07f, 0.10f}}};
constexpr std::array<Partial, 5> kBell = {
    {{1.0f, 1.0f, 0.9f}, {2.0f, 0.30f, 0.45f}, {3.0f, 0.10f, 0.25f}, {4.2f, 0.07f, 0.09f}, {5.43f, 0.035f, 0.05f}}};
constexpr std::array<Partial, 4> kMusicBox = {
    {{1.0f, 1.0f, 0.7f}, {2.0f, 0.22f, 0.3f}, {3.0f, 0.05f, 0.15f}, {5.2f, 0.04f, 0.04f}}};
constexpr std::array<Partial, 3> kCoin = {{{1.0f, 1.0f, 0.14f}, {2.0f, 0.12f, 0.06f}, {2.76f, 0.10f, 0.04f}}};

//-----------------------------------------------------------------------------
// [SECTION] Output
//-----------------------------------------------------------------------------

void PeakBlock(float* __restrict lanes, const float* __restrict x) {
  for (int k = 0; k < kBlock; ++k) {
    const float size = std::abs(x[k]);
    const float largest = lanes[k];
    lanes[k] = largest > size ? largest : size;
  }
}

float Peak(std::span<const float> samples) {
  std::array<float, kBlock> lanes{};
  size_t start = 0;
  for (; start + kBlock <= samples.size(); start += kBlock) PeakBlock(lanes.data(), &samples[start]);
  float peak = *std::max_element(lanes.begin(), lanes.end());
  for (; start < samples.size(); ++start) peak = std::max(peak, std::abs(samples[start]));
  return peak;
}

void SaturateBlock(float* __restrict x, float drive) {
  for (int k = 0; k < kBlock; ++k) x[k] = Saturate(drive * x[k]);
}

// Rounds to nearest; the offset keeps the truncating conversion a floor. Callers scale the
// peak well inside 16 bits.
void ConvertBlock(int16_t* __restrict out, const float* __restrict x, float scale) {
  for (int k = 0; k < kBlock; ++k) out[k] = static_cast<int16_t>(static_cast<int>(x[k] * scale + 32768.5f) - 32768);
}

// Smooth fade to zero over the last `seconds` (a smoothstep, close to a raised cosine).
void FadeOutEnd(std::span<float> samples, double seconds) {
  const size_t fadeFrames = std::min(samples.size(), static_cast<size_t>(Frames(seconds)));
  const size_t from = samples.size() - fadeFrames;
  const float perFrame = 1.0f / static_cast<float>(fadeFrames);
  for (size_t i = 0; i < fadeFrames; ++i) {
    const float t = static_cast<float>(i + 1) * perFrame;
    samples[from + i] *= 1.0f - t * t * (3.0f - 2.0f * t);
  }
}

// A zeroed buffer with room for the whole blocks MakePcm pads it to, so it never reallocates.
Mono ReservedForClip(size_t frames) {
  Mono samples;
  samples.reserve(WholeBlocks(frames));
  samples.resize(frames, 0.0f);
  return samples;
}

// Normalises the samples to `peakDb` and turns them into 16-bit PCM.
std::vector<int16_t> MakePcm(const char* name, Mono samples, float peakDb, bool saturate) {
  const size_t frames = samples.size();
  samples.resize(WholeBlocks(frames), 0.0f);
  float peak = Peak(samples);
  if (peak <= 1.0e-9f) {
    engine::Log::Warning(std::string("SoundLibrary: ") + name + " came out silent");
    peak = 1.0f;
  } else if (saturate) {
    // Squeezes the strongest peaks so the track sits at an even level.
    for (size_t start = 0; start < samples.size(); start += kBlock) SaturateBlock(&samples[start], 1.2f / peak);
    peak = Peak(samples);
  }
  const float scale = DbToGain(peakDb) * 32767.0f / peak;
  std::vector<int16_t> pcm(samples.size());
  for (size_t start = 0; start < samples.size(); start += kBlock) ConvertBlock(&pcm[start], &samples[start], scale);
  pcm.resize(frames);
  return pcm;
}

//-----------------------------------------------------------------------------
// [SECTION] Sound effects
//-----------------------------------------------------------------------------

Mono Silence(double seconds) { return Mono(static_cast<size_t>(Frames(seconds)), 0.0f); }

// Rings a struck tone straight into the clip from `startSeconds`, damped after `hold` seconds
// by a release of time constant `release`. Its onset is each partial minus a copy of itself
// that fades within a millisecond: the difference rises from silence over a few milliseconds,
// with no buffer of its own and no click.
void Ring(Mono& out, double startSeconds, float hz, std::span<const Partial> partials, float gain, double hold = 1.0e6,
          double release = 0.0) {
  constexpr double kOnset = 0.001;
  const size_t start = static_cast<size_t>(Frames(startSeconds));
  if (start >= out.size()) return;
  const std::span<float> target(out.data() + start, out.size() - start);
  const size_t holdFrames = std::min(target.size(), static_cast<size_t>(Frames(hold)));
  for (const Partial& partial : partials) {
    const double partialHz = hz * partial.ratio;
    const float level = gain * partial.level;
    AddPartial(target.first(holdFrames), partialHz, level, partial.decay);
    AddPartial(target.first(holdFrames), partialHz, -level, 1.0 / (1.0 / partial.decay + 1.0 / kOnset));
    if (release <= 0.0 || holdFrames == target.size()) continue;
    const double held = static_cast<double>(holdFrames);
    const float levelAtHold = level * static_cast<float>(std::exp(-held / (partial.decay * kSampleRate)));
    AddPartial(target.subspan(holdFrames), partialHz, levelAtHold, 1.0 / (1.0 / partial.decay + 1.0 / release),
               kTwoPi * partialHz / kSampleRate * held);
  }
}

// A short windowed burst of noise: the grain of crackles and of a tap's contact.
void AddNoiseGrain(Mono& out, double startSeconds, double seconds, float gain, Noise& noise) {
  const int start = Frames(startSeconds);
  const int length = std::max(2, Frames(seconds));
  const int end = std::min(static_cast<int>(out.size()), start + length);
  for (int i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / static_cast<float>(length);
    const float window = 4.0f * t * (1.0f - t);
    out[static_cast<size_t>(i)] += gain * window * noise.Next();
  }
}

void Soften(Mono& samples, float cutoffHz) {
  LowPass first(cutoffHz);
  LowPass second(cutoffHz);
  for (float& s : samples) s = second.Process(first.Process(s));
}

// Each repeat is averaged over four samples on its way round, so the echoes darken as they fade.
void EchoBlock(float* __restrict out, const float* __restrict earlier, float feedback) {
  for (int k = 0; k < kBlock; ++k) {
    out[k] += 0.25f * feedback * (earlier[k] + earlier[k - 1] + earlier[k - 2] + earlier[k - 3]);
  }
}

// Feedback echo; the delay is longer than a block, so a block reads only finished samples.
void AddEcho(Mono& samples, double delaySeconds, float feedback) {
  const size_t delay = static_cast<size_t>(std::max(Frames(delaySeconds), kBlock + 3));
  size_t start = delay + 3;
  for (; start + kBlock <= samples.size(); start += kBlock) {
    EchoBlock(&samples[start], &samples[start - delay], feedback);
  }
  for (size_t i = start; i < samples.size(); ++i) {
    const size_t from = i - delay;
    samples[i] += 0.25f * feedback * (samples[from] + samples[from - 1] + samples[from - 2] + samples[from - 3]);
  }
}

// Card sliding over felt: a short breath of band-passed noise falling in pitch, and the soft
// contact as it settles. Heard twenty times in a deal, so it stays dull and quiet.
Mono MakeDraw() {
  Mono out = Silence(0.15);
  Noise noise(0xD7A1u);
  BandPass band;
  Strike envelope(0.012, 0.032);
  const size_t slideFrames = std::min(out.size(), static_cast<size_t>(envelope.Length()));
  for (size_t i = 0; i < slideFrames; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    if (i % 16 == 0) band.Set(2300.0f - 1100.0f * std::min(t / 0.09f, 1.0f), 0.8f);
    out[i] = band.Process(noise.Next()) * envelope.Next();
  }
  Ring(out, 0.05, 190.0f, std::array<Partial, 2>{{{1.0f, 1.0f, 0.018f}, {2.1f, 0.3f, 0.01f}}}, 0.22f);
  Soften(out, 3500.0f);
  return out;
}

// Refusal: two low, round notes stepping down, "dum-dum", over almost before they register;
// the saturation rounds them into a soft thud rather than a beep.
Mono MakeError() {
  Mono out = Silence(0.34);
  constexpr std::array<Partial, 3> kThud = {{{1.0f, 1.0f, 0.06f}, {2.0f, 0.3f, 0.04f}, {3.0f, 0.1f, 0.03f}}};
  Ring(out, 0.0, 207.7f, kThud, 1.0f);   // G#3
  Ring(out, 0.11, 174.6f, kThud, 0.9f);  // F3
  const float drive = 1.2f / std::max(Peak(out), 1.0e-6f);
  for (float& sample : out) sample = Saturate(drive * sample);
  Soften(out, 1400.0f);
  return out;
}

// Card picked up: a soft tap, a dull contact and a little hollow body.
Mono MakePress() {
  Mono out = Silence(0.09);
  Noise noise(0x9E55u);
  AddNoiseGrain(out, 0.0, 0.006, 0.5f, noise);
  Ring(out, 0.0, 520.0f, std::array<Partial, 2>{{{1.0f, 1.0f, 0.016f}, {1.6f, 0.4f, 0.008f}}}, 0.9f);
  Ring(out, 0.0, 260.0f, std::array<Partial, 1>{{{1.0f, 1.0f, 0.022f}}}, 0.45f);
  Soften(out, 2600.0f);
  return out;
}

// Card placed well: one light chime with a faint fifth above it.
Mono MakeCorrect() {
  Mono out = Silence(0.5);
  Ring(out, 0.0, Hz(84), std::array<Partial, 3>{{{1.0f, 1.0f, 0.16f}, {2.0f, 0.18f, 0.07f}, {3.0f, 0.05f, 0.04f}}},
       1.0f);
  Ring(out, 0.035, Hz(91), kBell, 0.16f);
  return out;
}

// Run or level completed: a quick bright C major arpeggio ringing into a short echo.
Mono MakeCompleted() {
  Mono out = Silence(1.5);
  constexpr std::array<int, 5> kNotes = {72, 76, 79, 84, 88};
  for (size_t i = 0; i < kNotes.size(); ++i) {
    const bool last = i + 1 == kNotes.size();
    const double at = 0.075 * static_cast<double>(i);
    if (last) {
      Ring(out, at, Hz(kNotes[i]), kBell, 0.8f);
    } else {
      Ring(out, at, Hz(kNotes[i]), kBell, 0.6f, 0.3, 0.2);
    }
  }
  Ring(out, 0.3, Hz(64), kPluck, 0.25f);
  AddEcho(out, 0.13, 0.28f);
  return out;
}

struct FireworkShape {
  uint32_t seed;
  double seconds;
  float boomStartHz;  // the pop's brightness; lower reads as farther away
  int secondPops;     // extra, smaller pops just after the first
  int crackles;
  double crackleSpan;
  float sizzle;  // continuous hiss under the crackles
};

// Muffled firework pop: a noise burst whose low-pass closes quickly over a low thump, then
// sparse crackles fading out. Particles trigger these in bursts, so they stay soft.
Mono MakeFirework(const FireworkShape& shape) {
  Mono out = Silence(shape.seconds);
  Noise noise(shape.seed);
  for (int pop = 0; pop <= shape.secondPops; ++pop) {
    const double start = pop == 0 ? 0.0 : 0.12 + 0.09 * pop + 0.03 * noise.Unit();
    const float size = pop == 0 ? 1.0f : 0.45f;
    LowPass closing;
    Strike envelope(0.003, 0.07);
    const float closeFall = FallFactor(0.04);
    float opening = 1.0f;
    const size_t from = static_cast<size_t>(Frames(start));
    const size_t to = std::min(out.size(), from + static_cast<size_t>(envelope.Length()));
    for (size_t i = from; i < to; ++i) {
      if ((i - from) % 16 == 0) closing.SetCutoff(200.0f + shape.boomStartHz * opening);
      out[i] += 1.6f * size * envelope.Next() * closing.Process(noise.Next());
      opening *= closeFall;
    }
    constexpr std::array<Partial, 2> kThump = {{{1.0f, 1.0f, 0.06f}, {1.9f, 0.3f, 0.03f}}};
    Ring(out, start, 85.0f, kThump, 0.5f * size);
  }
  for (int i = 0; i < shape.crackles; ++i) {
    const double u = noise.Unit();
    const double at = 0.08 + shape.crackleSpan * u * u;  // denser early, thinning out
    const float fade = static_cast<float>(std::exp(-(at - 0.08) / (0.45 * shape.crackleSpan)));
    AddNoiseGrain(out, at, noise.Range(0.0015f, 0.004f), 0.35f * fade * noise.Range(0.3f, 1.0f), noise);
  }
  if (shape.sizzle > 0.0f) {
    BandPass hiss;
    hiss.Set(3200.0f, 0.7f);
    Strike envelope(0.15, 0.25);
    const size_t from = static_cast<size_t>(Frames(0.05));
    const size_t to = std::min(out.size(), from + static_cast<size_t>(envelope.Length()));
    for (size_t i = from; i < to; ++i) out[i] += shape.sizzle * hiss.Process(noise.Next()) * envelope.Next();
  }
  Soften(out, 5500.0f);
  return out;
}

// Result-panel star: a bell, each star a step higher up the C major triad. A second, slightly
// sharp fundamental beats slowly against the first: the shimmer of a real bell.
Mono MakeStar(int midi, bool sparkle) {
  constexpr std::array<Partial, 6> kStarBell = {{{1.0f, 1.0f, 0.9f},
                                                 {1.003f, 0.25f, 0.9f},
                                                 {2.0f, 0.30f, 0.45f},
                                                 {3.0f, 0.10f, 0.25f},
                                                 {4.2f, 0.07f, 0.09f},
                                                 {5.43f, 0.035f, 0.05f}}};
  Mono out = Silence(1.3);
  Ring(out, 0.0, Hz(midi), kStarBell, 1.0f);
  if (sparkle) {
    Ring(out, 0.06, Hz(midi + 12), kMusicBox, 0.3f);
    Ring(out, 0.12, Hz(midi + 19), kMusicBox, 0.18f);
  }
  AddEcho(out, 0.16, 0.22f);
  return out;
}

// Coin collected: the two-step "ding" of a coin, short and bright.
Mono MakeGetCoins() {
  Mono out = Silence(0.5);
  Ring(out, 0.0, Hz(83), kCoin, 0.7f, 0.07, 0.012);
  Ring(out, 0.07, Hz(88), kCoin, 1.0f);
  return out;
}

// Coins gift: a handful of coins jingling together, thinning out.
Mono MakeGiftCoins() {
  Mono out = Silence(1.1);
  Noise noise(0xC015u);
  constexpr std::array<int, 6> kPitches = {86, 88, 91, 93, 95, 98};
  Ring(out, 0.0, Hz(83), kCoin, 0.6f, 0.06, 0.012);
  Ring(out, 0.06, Hz(88), kCoin, 0.8f);
  for (int i = 0; i < 14; ++i) {
    const double u = noise.Unit();
    const double at = 0.08 + 0.65 * u * u;
    const int pitch = kPitches[static_cast<size_t>(noise.Unit() * kPitches.size()) % kPitches.size()];
    const float detune = noise.Range(0.995f, 1.005f);
    const float level = 0.45f * static_cast<float>(std::exp(-at / 0.5)) * noise.Range(0.5f, 1.0f);
    Ring(out, at, Hz(pitch) * detune, kCoin, level);
  }
  return out;
}

// Item gift: a magic sweep, bells running up a pentatonic scale over a rising airy whoosh.
Mono MakeGiftItem() {
  Mono out = Silence(1.6);
  Noise noise(0x6157u);
  BandPass air;
  Strike swell(0.35, 0.12);
  const size_t whooshFrames = std::min(out.size(), static_cast<size_t>(swell.Length()));
  for (size_t i = 0; i < whooshFrames; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    if (i % 16 == 0) air.Set(700.0f + 3300.0f * std::min(t / 0.5f, 1.0f), 1.4f);
    out[i] = 0.35f * air.Process(noise.Next()) * swell.Next();
  }
  constexpr std::array<int, 10> kRun = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
  for (size_t i = 0; i < kRun.size(); ++i) {
    const float rise = 0.4f + 0.6f * static_cast<float>(i) / static_cast<float>(kRun.size());
    Ring(out, 0.05 * static_cast<double>(i), Hz(kRun[i]), kMusicBox, 0.35f * rise, 0.25, 0.15);
  }
  Ring(out, 0.5, Hz(84), kBell, 0.45f);
  Ring(out, 0.5, Hz(91), kBell, 0.25f);
  AddEcho(out, 0.11, 0.35f);
  return out;
}

// UI button: a crisp, tiny click with a quick downward blip under it.
Mono MakeButton() {
  Mono out = Silence(0.06);
  Noise noise(0xB077u);
  HighPass crisp(1500.0f);
  Strike blip(0.0008, 0.009);
  Strike tick(0.0004, 0.0025);
  GlideOscillator tone;
  const float dropFall = FallFactor(0.006);
  float drop = 1.0f;
  for (float& sample : out) {
    sample = tone.Next(900.0f + 900.0f * drop) * blip.Next() + 0.35f * crisp.Process(noise.Next()) * tick.Next();
    drop *= dropFall;
  }
  Soften(out, 9000.0f);
  return out;
}

Mono MakeSoundSamples(int index) {
  switch (index) {
    case 1:
      return MakeDraw();
    case 2:
      return MakeError();
    case 3:
      return MakePress();
    case 4:
      return MakeCorrect();
    case 5:
      return MakeCompleted();
    case 6:
      return MakeFirework({0xF1A1u, 0.9, 3500.0f, 0, 22, 0.55, 0.0f});
    case 7:
      return MakeFirework({0xF1A2u, 1.2, 2800.0f, 2, 40, 0.85, 0.05f});
    case 8:
      return MakeFirework({0xF1A3u, 1.5, 1600.0f, 0, 70, 1.15, 0.12f});
    case 9:
      return MakeStar(76, false);
    case 10:
      return MakeStar(79, false);
    case 11:
      return MakeStar(84, true);
    case 12:
      return MakeGiftCoins();
    case 13:
      return MakeGiftItem();
    case 14:
      return MakeGetCoins();
    case 15:
      return MakeButton();
    default:
      return {};
  }
}

// The card sounds repeat constantly, so they sit below the one-off chimes.
float SoundPeakDb(int index) {
  switch (index) {
    case 1:
      return -9.0f;
    case 3:
      return -7.0f;
    case 6:
    case 7:
    case 8:
      return -6.0f;
    default:
      return -3.0f;
  }
}

std::vector<int16_t> SoundPcm(int index) {
  Mono samples = MakeSoundSamples(index);
  // A fifth of the clip: long tails ease out instead of stopping.
  FadeOutEnd(samples, 0.2 * static_cast<double>(samples.size()) / kSampleRate);
  return MakePcm(kSoundNames[static_cast<size_t>(index)], std::move(samples), SoundPeakDb(index), false);
}

//-----------------------------------------------------------------------------
// [SECTION] Music: mixing and room
//-----------------------------------------------------------------------------

// Mixing a tone into the bus; `shape` (may be null) scales it sample by sample.
void AddBlock(float* __restrict out, const float* __restrict sound, float gain) {
  for (int k = 0; k < kBlock; ++k) out[k] += gain * sound[k];
}

void AddShapedBlock(float* __restrict out, const float* __restrict sound, const float* __restrict shape, float gain) {
  for (int k = 0; k < kBlock; ++k) out[k] += gain * sound[k] * shape[k];
}

void AddRun(float* out, const float* sound, const float* shape, int count, float gain) {
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    if (shape == nullptr) {
      AddBlock(out + i, sound + i, gain);
    } else {
      AddShapedBlock(out + i, sound + i, shape + i, gain);
    }
  }
  for (; i < count; ++i) out[i] += gain * sound[i] * (shape == nullptr ? 1.0f : shape[i]);
}

// Where the notes are mixed. A looping bus wraps every tail that runs past the end back onto the
// start, which is what makes the loop point inaudible.
class Bus {
 public:
  Bus(int frames, bool wraps) : samples_(ReservedForClip(static_cast<size_t>(frames))), wraps_(wraps) {}

  // Mixes sound[from, from + count) at `startFrame + from`, optionally shaped sample by sample.
  void Add(int startFrame, std::span<const float> sound, int from, int count, const float* shape, float gain) {
    const int frames = FrameCount();
    if (frames == 0 || count <= 0) return;
    int position = startFrame + from;
    if (wraps_) position %= frames;
    int done = 0;
    while (done < count && position < frames) {
      const int run = std::min(count - done, frames - position);
      AddRun(samples_.data() + position, sound.data() + from + done, shape == nullptr ? nullptr : shape + done, run,
             gain);
      done += run;
      position = wraps_ ? 0 : frames;
    }
  }

  int FrameCount() const { return static_cast<int>(samples_.size()); }
  bool Wraps() const { return wraps_; }
  std::vector<float>& Samples() { return samples_; }

 private:
  std::vector<float> samples_;
  bool wraps_;
};

struct RoomSettings {
  double echoBeats = 0.75;  // dotted eighth
  float echoFeedback = 0.3f;
  float echoMix = 0.2f;
  float reverbMix = 0.3f;
  float roomFeedback = 0.82f;
  float roomDamping = 0.35f;
};

class DelayLine {
 public:
  explicit DelayLine(int frames)
      : samples_(static_cast<size_t>(std::max(1, frames)), 0.0f), data_(samples_.data()), size_(samples_.size()) {}
  DelayLine(const DelayLine& other) = delete;
  DelayLine& operator=(const DelayLine& other) = delete;

  float Read() const { return data_[index_]; }
  void Write(float x) {
    data_[index_] = x;
    index_ = index_ + 1 == size_ ? 0 : index_ + 1;
  }

 private:
  std::vector<float> samples_;
  float* data_;
  size_t size_;
  size_t index_ = 0;
};

// The wet part of the mix: an echo with darkening repeats feeding a small Schroeder room (four
// damped combs, then two all-passes). It runs at a quarter of the sample rate and is
// interpolated back: echoes and a soft reverb tail have nothing above 5 kHz worth keeping, and
// the recursive part, which cannot be vectorised, runs a quarter as often.
class Room {
 public:
  Room(const RoomSettings& settings, double beatSeconds)
      : settings_(settings),
        echoDark_(1.0f - static_cast<float>(std::exp(-kTwoPi * 3000.0 * kDecimation / kSampleRate))),
        echo_(Frames(settings.echoBeats * beatSeconds) / kDecimation),
        combs_{DelayLine(279), DelayLine(297), DelayLine(319), DelayLine(339)},
        allPasses_{DelayLine(139), DelayLine(110)} {}

  // Adds the wet signal to the frames; without `keep` it only listens (a loop's warm-up). Each
  // group of four frames feeds one quarter-rate step; its output is spread over the next group
  // by linear interpolation.
  void Run(float* samples, size_t frames, bool keep) {
    const size_t groups = frames / kDecimation;
    wet_.resize(groups);
    for (size_t j = 0; j < groups; ++j) {
      const float* group = samples + j * kDecimation;
      wet_[j] = RunQuarter(0.25f * (group[0] + group[1] + group[2] + group[3]));
    }
    float from = from_;
    float to = to_;
    for (size_t j = 0; j < groups; ++j) {
      if (keep) AddRamp(samples + j * kDecimation, from, to, kDecimation);
      from = to;
      to = wet_[j];
    }
    if (keep) AddRamp(samples + groups * kDecimation, from, to, frames - groups * kDecimation);
    from_ = from;
    to_ = to;
  }

 private:
  static constexpr int kDecimation = 4;

  static void AddRamp(float* group, float from, float to, size_t count) {
    const float step = (to - from) * (1.0f / kDecimation);
    for (size_t m = 0; m < count; ++m) group[m] += from + step * static_cast<float>(m + 1);
  }

  float RunQuarter(float in) {
    const float echo = echo_.Read();
    dark_ += echoDark_ * (echo - dark_);
    echo_.Write(in + settings_.echoFeedback * dark_);
    const float wet = settings_.echoMix * echo;
    const float roomIn = 0.12f * (in + wet);
    const float room = CombStep(0, roomIn) + CombStep(1, roomIn) + CombStep(2, roomIn) + CombStep(3, roomIn);
    return wet + settings_.reverbMix * AllPassStep(1, AllPassStep(0, room));
  }

  float CombStep(size_t c, float in) {
    const float out = combs_[c].Read();
    const float damped = out + settings_.roomDamping * (combStores_[c] - out);
    combStores_[c] = damped;
    combs_[c].Write(in + settings_.roomFeedback * damped);
    return out;
  }

  float AllPassStep(size_t p, float in) {
    const float delayed = allPasses_[p].Read();
    allPasses_[p].Write(in + 0.5f * delayed);
    return delayed - in;
  }

  RoomSettings settings_;
  float echoDark_;
  DelayLine echo_;
  std::array<DelayLine, 4> combs_;
  std::array<float, 4> combStores_{};  // the damping filter inside each comb's loop
  std::array<DelayLine, 2> allPasses_;
  float dark_ = 0.0f;
  float from_ = 0.0f;  // the last two quarter-rate outputs, being interpolated between
  float to_ = 0.0f;
  std::vector<float> wet_;
};

// For a loop, the room first hears the loop's last seconds, so at the start it already rings
// with the end's echoes, exactly as it will when the loop comes round.
void ApplyRoom(Bus& bus, const RoomSettings& settings, double beatSeconds) {
  Room room(settings, beatSeconds);
  std::vector<float>& samples = bus.Samples();
  const size_t frames = samples.size();
  if (bus.Wraps()) {
    const size_t warmUp = std::min(frames, static_cast<size_t>(Frames(3.0)));
    room.Run(samples.data() + (frames - warmUp), warmUp, false);
  }
  room.Run(samples.data(), frames, true);
}

//-----------------------------------------------------------------------------
// [SECTION] Music: instruments and rendering
//-----------------------------------------------------------------------------

enum class Instrument { EPiano, Pluck, MusicBox, Bell, Pad, Bass };

struct InstrumentSettings {
  float gain;
  double release;
};

InstrumentSettings SettingsOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::EPiano:
      return {0.42f, 0.2};
    case Instrument::Pluck:
      return {0.36f, 0.12};
    case Instrument::MusicBox:
      return {0.3f, 0.25};
    case Instrument::Bell:
      return {0.26f, 0.4};
    case Instrument::Pad:
      return {0.2f, 0.3};
    case Instrument::Bass:
      return {0.5f, 0.12};
  }
  return {0.0f, 0.1};
}

// out[k] = level(k) * sin(2 pi (x + depth(k) sin(2 pi x))): the e-piano's self-modulated sine.
void EPianoBlock(float* __restrict out, const float* __restrict levelShape, const float* __restrict depthShape,
                 float level, float depthBase, float depth, float x0, float dx) {
  for (int k = 0; k < kBlock; ++k) {
    const float x = WrapCycles(x0 + dx * static_cast<float>(k));
    const float modulation = (depthBase + depth * depthShape[k]) * SinCycles(x);
    out[k] = level * levelShape[k] * SinCycles(WrapCycles(x + modulation));
  }
}

// Linear interpolation back to the full rate of a tone rendered at 1/Factor of it.
template <int Factor>
void Expand(const Mono& coarse, size_t frames, Mono& fine) {
  fine.assign(std::max(frames, coarse.size() * Factor), 0.0f);
  for (size_t j = 0; j + 1 < coarse.size(); ++j) {
    const float from = coarse[j];
    const float step = (coarse[j + 1] - from) * (1.0f / Factor);
    float* out = &fine[j * Factor];
    for (int m = 0; m < Factor; ++m) out[m] = from + step * static_cast<float>(m);
  }
  fine.resize(frames);
}

// Tones with nothing high in them are rendered at a fraction of the sample rate and expanded.
// At 1/n of the rate, a tone is the same tone n times higher and n times faster (so the partial
// ceiling applies to the raised pitch, which only trims what the low rate could not hold).
constexpr int kPadDivisor = 4;     // harmonics below 2 kHz
constexpr int kEPianoDivisor = 2;  // modulation sidebands below 5 kHz

int CoarseFrames(int frames, int divisor) { return frames / divisor + 2; }

// Where a track's tones are rendered; the buffers are reused from tone to tone.
struct ToneBuffers {
  Mono coarse;
  Mono tone;
};

// The e-piano voice at any rate: `timeScale` shortens its times to match.
void EPianoAt(Mono& sound, float hz, float velocity, int frames, double timeScale) {
  const double attack = 0.004 * timeScale;
  const double decay = 1.5 * timeScale;
  constexpr float kDepthFloor = 0.035f;
  sound.assign(WholeBlocks(static_cast<size_t>(frames)), 0.0f);
  const uint32_t step = PhaseStep(hz);
  const float dx = PhaseCycles(step);
  const FallSpan depthFall(0.3 * timeScale);
  const FallSpan levelFall(decay);
  float depth = 0.05f + 0.17f * velocity;
  float level = 1.0f;
  uint32_t phase = 0;
  for (size_t start = 0; start < sound.size(); start += kBlock) {
    EPianoBlock(sound.data() + start, levelFall.powers.data(), depthFall.powers.data(), level, kDepthFloor, depth,
                PhaseCycles(phase), dx);
    phase += step * kBlock;
    depth *= depthFall.perSpan;
    level *= levelFall.perSpan;
  }
  sound.resize(static_cast<size_t>(frames));
  RampIn(sound, attack);
}

// Electric piano: bright at the strike and mellowing as the modulation fades; harder notes
// start brighter.
void EPiano(ToneBuffers& buffers, float hz, float velocity, int maxFrames) {
  constexpr double kAttack = 0.004;
  constexpr double kDecay = 1.5;
  const int fullFrames = std::min(maxFrames, Frames(kAttack) + FramesToInaudible(kDecay));
  EPianoAt(buffers.coarse, hz * kEPianoDivisor, velocity, CoarseFrames(fullFrames, kEPianoDivisor),
           1.0 / kEPianoDivisor);
  Expand<kEPianoDivisor>(buffers.coarse, static_cast<size_t>(fullFrames), buffers.tone);
}

// Held tone settling from its attack toward a sustain level: pad and bass. Its harmonics are
// partials that never fade, shaped by one envelope afterwards; a detuned pair of each gives the
// pad its slow shimmer.
void Sustained(Mono& sound, HarmonicLevels levels, float hz, float detune, double attack, double decay, float sustain,
               int frames) {
  constexpr double kForever = 1.0e9;
  sound.assign(WholeBlocks(static_cast<size_t>(frames)), 0.0f);
  const std::array<float, 4> harmonics = {levels.first, levels.second, levels.third, levels.fourth};
  const bool pair = detune > 0.0f;
  const float gain = pair ? 0.5f : 1.0f;
  for (const float spread : {-detune, detune}) {
    for (size_t h = 0; h < harmonics.size(); ++h) {
      AddPartial(sound, hz * (1.0f + spread) * static_cast<float>(h + 1), gain * harmonics[h], kForever);
    }
    if (!pair) break;
  }
  const FallSpan fall(decay);
  float excess = 1.0f - sustain;
  for (size_t start = 0; start < sound.size(); start += kBlock) {
    ShapeBlock(sound.data() + start, fall.powers.data(), sustain, excess);
    excess *= fall.perSpan;
  }
  sound.resize(static_cast<size_t>(frames));
  RampIn(sound, attack);
}

void Pad(ToneBuffers& buffers, float hz, int frames) {
  constexpr double kScale = 1.0 / kPadDivisor;
  Sustained(buffers.coarse, {1.0f, 0.22f, 0.08f, 0.0f}, hz * kPadDivisor, 0.0025f, 0.7 * kScale, 2.5 * kScale, 0.8f,
            CoarseFrames(frames, kPadDivisor));
  Expand<kPadDivisor>(buffers.coarse, static_cast<size_t>(frames), buffers.tone);
}

// The upper harmonics let a phone speaker suggest the fundamental it cannot play.
void Bass(ToneBuffers& buffers, float hz, int frames) {
  constexpr double kScale = 1.0 / kPadDivisor;
  Sustained(buffers.coarse, {1.0f, 0.32f, 0.12f, 0.04f}, hz * kPadDivisor, 0.0f, 0.012 * kScale, 0.9 * kScale, 0.5f,
            CoarseFrames(frames, kPadDivisor));
  Expand<kPadDivisor>(buffers.coarse, static_cast<size_t>(frames), buffers.tone);
}

// Renders the tone into buffers.tone.
void RenderTone(ToneBuffers& buffers, Instrument instrument, int midi, float velocity, int frames) {
  const float hz = Hz(midi);
  switch (instrument) {
    case Instrument::EPiano:
      return EPiano(buffers, hz, velocity, frames);
    case Instrument::Pluck:
      return StruckInto(buffers.tone, hz, kPluck, frames);
    case Instrument::MusicBox:
      return StruckInto(buffers.tone, hz, kMusicBox, frames);
    case Instrument::Bell:
      return StruckInto(buffers.tone, hz, kBell, frames);
    case Instrument::Pad:
      return Pad(buffers, hz, frames);
    case Instrument::Bass:
      return Bass(buffers, hz, frames);
  }
}

struct Note {
  Instrument instrument;
  double beat;
  double beats;
  int midi;
  float velocity;
};

struct Track {
  double bpm = 80.0;
  double beats = 32.0;
  bool loops = true;
  double tailSeconds = 0.0;  // ring-out after the last beat, for jingles
  RoomSettings room;
  std::vector<Note> notes;

  void Play(Instrument instrument, double beat, double length, int midi, float velocity) {
    notes.push_back({instrument, beat, length, midi, velocity});
  }
  // `roll` strums the chord, low note first.
  void Chord(Instrument instrument, double beat, double length, std::span<const int> tones, float velocity,
             double roll = 0.0) {
    for (size_t i = 0; i < tones.size(); ++i) {
      Play(instrument, beat + roll * static_cast<double>(i), length, tones[i], velocity);
    }
  }
};

// Notes share a rendered tone when they differ only in loudness; velocity shapes the e-piano's
// brightness too, but in steps of a quarter, which is all the ear can tell apart.
using ToneKey = std::tuple<Instrument, int, float>;

float TimbreVelocity(float velocity) { return std::round(velocity * 4.0f) / 4.0f; }

ToneKey KeyOf(const Note& note) { return {note.instrument, note.midi, TimbreVelocity(note.velocity)}; }

std::vector<float> ReleaseCurve(double release) {
  std::vector<float> curve(static_cast<size_t>(FramesToInaudible(release)));
  const float fall = FallFactor(release);
  float level = 1.0f;
  for (float& c : curve) {
    c = level;
    level *= fall;
  }
  return curve;
}

std::vector<int16_t> RenderTrack(const char* name, const Track& track) {
  const double beatSeconds = 60.0 / track.bpm;
  const double seconds = track.beats * beatSeconds + (track.loops ? 0.0 : track.tailSeconds);
  Bus bus(Frames(seconds), track.loops);

  std::map<Instrument, std::vector<float>> releases;
  std::map<ToneKey, std::vector<const Note*>> uses;
  for (const Note& note : track.notes) {
    std::vector<float>& release = releases[note.instrument];
    if (release.empty()) release = ReleaseCurve(SettingsOf(note.instrument).release);
    uses[KeyOf(note)].push_back(&note);
  }
  // One tone at a time, each rendered into the same buffers.
  ToneBuffers buffers;
  for (const auto& [key, notes] : uses) {
    const std::vector<float>& release = releases[std::get<0>(key)];
    int longest = 0;
    for (const Note* note : notes) longest = std::max(longest, Frames(note->beats * beatSeconds));
    RenderTone(buffers, std::get<0>(key), std::get<1>(key), std::get<2>(key),
               longest + static_cast<int>(release.size()));
    const Mono& tone = buffers.tone;
    const int size = static_cast<int>(tone.size());
    for (const Note* note : notes) {
      const int start = Frames(note->beat * beatSeconds);
      const int hold = std::min(size, Frames(note->beats * beatSeconds));
      const int tail = std::min(size - hold, static_cast<int>(release.size()));
      const float gain = SettingsOf(note->instrument).gain * note->velocity;
      bus.Add(start, tone, 0, hold, nullptr, gain);
      bus.Add(start, tone, hold, tail, release.data(), gain);
    }
  }

  ApplyRoom(bus, track.room, beatSeconds);
  if (!track.loops) FadeOutEnd(bus.Samples(), 0.35);
  constexpr float kMusicPeakDb = -9.0f;
  return MakePcm(name, std::move(bus.Samples()), kMusicPeakDb, true);
}

//-----------------------------------------------------------------------------
// [SECTION] Music: tracks
//-----------------------------------------------------------------------------

struct Bar {
  int bass;
  std::array<int, 4> chord;
};

// The loops' common ground: a pad on every bar and a bass on its root (and fifth).
void AddHarmony(Track& track, std::span<const Bar> bars, float padVelocity, bool bassOnThree) {
  for (size_t b = 0; b < bars.size(); ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    track.Chord(Instrument::Pad, beat, 4.1, bars[b].chord, padVelocity);
    // Held into the next note, so the low end never drops out (not even across the loop point).
    track.Play(Instrument::Bass, beat, bassOnThree ? 2.5 : 4.0, bars[b].bass, 0.8f);
    if (bassOnThree) track.Play(Instrument::Bass, beat + 2.5, 1.5, bars[b].bass + 7, 0.55f);
  }
}

struct MelodyNote {
  double beat;  // from the start of the track
  double beats;
  int midi;
};

void AddMelody(Track& track, Instrument instrument, std::span<const MelodyNote> melody, float velocity) {
  for (const MelodyNote& note : melody) track.Play(instrument, note.beat, note.beats, note.midi, velocity);
}

// F major, unhurried: e-piano tune over pad, soft chords on the off-beats.
Track BackgroundOne() {
  Track track;
  track.bpm = 80.0;
  track.beats = 32.0;
  track.room = {.echoBeats = 0.75, .echoFeedback = 0.28f, .echoMix = 0.16f, .reverbMix = 0.32f};
  constexpr std::array<Bar, 8> kBars = {{{41, {53, 57, 60, 64}},
                                         {45, {52, 55, 57, 60}},
                                         {46, {53, 57, 58, 62}},
                                         {48, {55, 60, 62, 64}},
                                         {41, {53, 57, 60, 64}},
                                         {38, {53, 57, 60, 62}},
                                         {43, {55, 58, 62, 65}},
                                         {48, {55, 58, 60, 65}}}};
  AddHarmony(track, kBars, 0.7f, true);
  for (size_t b = 0; b < kBars.size(); ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    const std::array<int, 3> upper = {kBars[b].chord[1], kBars[b].chord[2], kBars[b].chord[3]};
    track.Chord(Instrument::EPiano, beat + 1.0, 1.0, upper, 0.32f, 0.03);
    track.Chord(Instrument::EPiano, beat + 2.5, 1.3, upper, 0.26f, 0.03);
  }
  constexpr std::array<MelodyNote, 27> kTune = {{
      {0, 1.5, 72},    {1.5, 0.5, 69}, {2, 1, 72},    {3, 1, 74},      {4, 3, 76},    {7, 1, 74},      {8, 1.5, 77},
      {9.5, 0.5, 76},  {10, 2, 74},    {12, 1.5, 72}, {13.5, 0.5, 74}, {14, 1, 72},   {15, 1, 69},     {16, 1.5, 72},
      {17.5, 0.5, 69}, {18, 1, 72},    {19, 1, 77},   {20, 2, 76},     {22, 1.5, 74}, {23.5, 0.5, 72}, {24, 1.5, 74},
      {25.5, 0.5, 70}, {26, 2, 69},    {28, 2, 67},   {30, 1, 70},     {31, 0.5, 69}, {31.5, 0.5, 67},
  }};
  AddMelody(track, Instrument::EPiano, kTune, 0.62f);
  return track;
}

// G major, a little livelier: music-box arpeggios in eighths and a bell tune above.
Track BackgroundTwo() {
  Track track;
  track.bpm = 92.0;
  track.beats = 32.0;
  track.room = {.echoBeats = 1.5, .echoFeedback = 0.25f, .echoMix = 0.12f, .reverbMix = 0.3f};
  // The last bar turns round to the dominant halfway through (the ninth entry).
  constexpr std::array<Bar, 9> kBars = {{{43, {55, 59, 62, 67}},
                                         {40, {55, 59, 62, 64}},
                                         {48, {55, 59, 60, 64}},
                                         {38, {54, 57, 62, 66}},
                                         {43, {55, 59, 62, 67}},
                                         {47, {54, 57, 59, 62}},
                                         {48, {55, 59, 60, 64}},
                                         {45, {55, 57, 60, 64}},
                                         {38, {54, 57, 62, 66}}}};
  constexpr std::array<size_t, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 1};
  for (size_t b = 0; b < 8; ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    const bool split = b == 7;
    const std::array<Bar, 2> halves = {kBars[b], kBars[split ? 8 : b]};
    track.Chord(Instrument::Pad, beat, split ? 2.1 : 4.1, halves[0].chord, 0.5f);
    if (split) track.Chord(Instrument::Pad, beat + 2.0, 2.1, halves[1].chord, 0.5f);
    track.Play(Instrument::Bass, beat, split ? 2.0 : 4.0, halves[0].bass, 0.75f);
    if (split) track.Play(Instrument::Bass, beat + 2.0, 2.0, halves[1].bass, 0.75f);
    for (size_t step = 0; step < kArpeggio.size(); ++step) {
      const Bar& bar = halves[step < 4 ? 0 : 1];
      const int tone = bar.chord[kArpeggio[step]] + 12;
      const bool onBeat = step % 2 == 0;
      track.Play(Instrument::MusicBox, beat + 0.5 * static_cast<double>(step), 0.9, tone, onBeat ? 0.55f : 0.38f);
    }
  }
  constexpr std::array<MelodyNote, 21> kTune = {{
      {0, 1.5, 83},    {1.5, 0.5, 81}, {2, 2, 79},  {4, 1, 79},  {5, 1, 81},  {6, 2, 83},  {8, 1.5, 84},
      {9.5, 0.5, 83},  {10, 2, 79},    {12, 3, 81}, {15, 1, 78}, {16, 2, 79}, {18, 2, 83}, {20, 1.5, 86},
      {21.5, 0.5, 83}, {22, 2, 81},    {24, 1, 79}, {25, 1, 83}, {26, 2, 86}, {28, 2, 84}, {30, 2, 81},
  }};
  AddMelody(track, Instrument::Bell, kTune, 0.55f);
  return track;
}

// D major, dreamy and slow: a broad pad, rolled e-piano chords and a sparse bell line.
Track BackgroundThree() {
  Track track;
  track.bpm = 66.0;
  track.beats = 32.0;
  track.room = {.echoBeats = 1.0,
                .echoFeedback = 0.3f,
                .echoMix = 0.14f,
                .reverbMix = 0.4f,
                .roomFeedback = 0.84f,
                .roomDamping = 0.4f};
  constexpr std::array<Bar, 8> kBars = {{{38, {57, 61, 64, 66}},
                                         {47, {54, 57, 61, 62}},
                                         {43, {55, 59, 62, 66}},
                                         {45, {57, 59, 61, 64}},
                                         {38, {57, 61, 64, 66}},
                                         {42, {54, 57, 61, 64}},
                                         {43, {55, 59, 62, 66}},
                                         {45, {57, 62, 64, 67}}}};
  AddHarmony(track, kBars, 0.8f, false);
  for (size_t b = 0; b < kBars.size(); ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    track.Chord(Instrument::EPiano, beat, 2.5, kBars[b].chord, 0.3f, 0.09);
    track.Play(Instrument::EPiano, beat + 2.5, 1.5, kBars[b].chord[3] + 12, 0.25f);
  }
  constexpr std::array<MelodyNote, 13> kTune = {{
      {1, 2, 81},
      {4, 2, 78},
      {6, 2, 76},
      {9, 2, 83},
      {12, 1, 81},
      {14, 2, 76},
      {17, 2, 85},
      {20, 2, 81},
      {22, 2, 76},
      {24, 2, 78},
      {26, 2, 83},
      {28, 3, 81},
      {31, 1, 79},
  }};
  AddMelody(track, Instrument::Bell, kTune, 0.5f);
  return track;
}

// Win: a run up to the top C, a little IV-V turn, and home with sparkle.
Track WinJingle() {
  Track track;
  track.bpm = 132.0;
  track.beats = 7.0;
  track.loops = false;
  track.tailSeconds = 1.1;
  track.room = {.echoBeats = 0.5, .echoFeedback = 0.25f, .echoMix = 0.15f, .reverbMix = 0.3f};
  constexpr std::array<int, 4> kRun = {67, 72, 76, 79};
  for (size_t i = 0; i < kRun.size(); ++i) {
    track.Play(Instrument::Pluck, 0.25 * static_cast<double>(i), 0.5, kRun[i], 0.75f);
  }
  track.Play(Instrument::Bell, 1.0, 2.0, 84, 0.6f);
  track.Chord(Instrument::EPiano, 1.0, 2.0, std::array{72, 76, 79}, 0.45f);
  track.Chord(Instrument::Pad, 1.0, 2.0, std::array{60, 64, 67, 72}, 0.6f);
  track.Chord(Instrument::Pad, 3.0, 0.5, std::array{60, 65, 69}, 0.6f);
  track.Chord(Instrument::Pad, 3.5, 0.5, std::array{62, 67, 71}, 0.6f);
  track.Chord(Instrument::Pad, 4.0, 3.0, std::array{60, 64, 67, 72}, 0.6f);
  track.Chord(Instrument::EPiano, 4.0, 2.5, std::array{64, 67, 72}, 0.4f, 0.02);
  track.Play(Instrument::EPiano, 3.0, 0.5, 81, 0.6f);
  track.Play(Instrument::EPiano, 3.5, 0.5, 83, 0.6f);
  track.Play(Instrument::Bell, 4.0, 2.5, 84, 0.65f);
  track.Play(Instrument::Pluck, 4.0, 2.5, 84, 0.5f);
  track.Play(Instrument::MusicBox, 4.25, 1.0, 88, 0.35f);
  track.Play(Instrument::MusicBox, 4.5, 1.0, 91, 0.3f);
  track.Play(Instrument::MusicBox, 4.75, 1.0, 96, 0.25f);
  track.Play(Instrument::Bass, 1.0, 2.0, 48, 0.8f);
  track.Play(Instrument::Bass, 3.0, 0.5, 41, 0.8f);
  track.Play(Instrument::Bass, 3.5, 0.5, 43, 0.8f);
  track.Play(Instrument::Bass, 4.0, 3.0, 48, 0.8f);
  return track;
}

// Lost: a soft line stepping down to A minor, no drama.
Track LoseJingle() {
  Track track;
  track.bpm = 96.0;
  track.beats = 5.0;
  track.loops = false;
  track.tailSeconds = 0.6;
  track.room = {.echoBeats = 0.75, .echoFeedback = 0.2f, .echoMix = 0.1f, .reverbMix = 0.35f};
  constexpr std::array<MelodyNote, 5> kLine = {
      {{0, 0.75, 76}, {0.75, 0.75, 74}, {1.5, 0.75, 72}, {2.25, 0.75, 71}, {3, 2, 69}}};
  AddMelody(track, Instrument::EPiano, kLine, 0.6f);
  track.Chord(Instrument::Pad, 0.0, 1.5, std::array{57, 60, 64}, 0.6f);
  track.Chord(Instrument::Pad, 1.5, 0.75, std::array{57, 62, 65}, 0.6f);
  track.Chord(Instrument::Pad, 2.25, 0.75, std::array{56, 59, 64}, 0.6f);
  track.Chord(Instrument::Pad, 3.0, 2.0, std::array{57, 60, 64}, 0.6f);
  track.Play(Instrument::Bass, 0.0, 1.5, 45, 0.7f);
  track.Play(Instrument::Bass, 1.5, 0.75, 50, 0.7f);
  track.Play(Instrument::Bass, 2.25, 0.75, 40, 0.7f);
  track.Play(Instrument::Bass, 3.0, 2.0, 45, 0.7f);
  return track;
}

// Welcome: an open D major arpeggio and a warm resolve.
Track StartJingle() {
  Track track;
  track.bpm = 112.0;
  track.beats = 4.5;
  track.loops = false;
  track.tailSeconds = 0.9;
  track.room = {.echoBeats = 0.5, .echoFeedback = 0.25f, .echoMix = 0.15f, .reverbMix = 0.32f};
  track.Play(Instrument::Pluck, 0.0, 1.5, 74, 0.6f);
  track.Play(Instrument::Pluck, 0.5, 1.0, 78, 0.6f);
  track.Play(Instrument::Pluck, 1.0, 0.5, 81, 0.6f);
  track.Play(Instrument::EPiano, 1.5, 0.5, 83, 0.55f);
  track.Play(Instrument::EPiano, 2.0, 2.5, 81, 0.6f);
  track.Play(Instrument::Bell, 2.0, 2.0, 86, 0.35f);
  track.Chord(Instrument::Pad, 0.0, 1.5, std::array{62, 66, 69}, 0.55f);
  track.Chord(Instrument::Pad, 1.5, 0.5, std::array{62, 67, 71}, 0.55f);
  track.Chord(Instrument::Pad, 2.0, 2.5, std::array{62, 66, 69, 74}, 0.55f);
  track.Play(Instrument::Bass, 0.0, 1.5, 50, 0.7f);
  track.Play(Instrument::Bass, 1.5, 0.5, 43, 0.7f);
  track.Play(Instrument::Bass, 2.0, 2.5, 50, 0.7f);
  return track;
}

Track MakeTrack(int index) {
  switch (index) {
    case 1:
      return BackgroundOne();
    case 2:
      return BackgroundTwo();
    case 3:
      return BackgroundThree();
    case 4:
      return WinJingle();
    case 5:
      return LoseJingle();
    default:
      return StartJingle();
  }
}

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] SoundLibrary
//-----------------------------------------------------------------------------

SoundLibrary::SoundLibrary(Token) {}

SoundLibrary::~SoundLibrary() { stop_.request_stop(); }

std::shared_ptr<SoundLibrary> SoundLibrary::Synthesize() {
  auto library = std::make_shared<SoundLibrary>(Token{});
  for (int index = 1; index <= kSoundCount; ++index) {
    library->sounds_[static_cast<size_t>(index)] = engine::MakeClipLater(
        kSoundNames[static_cast<size_t>(index)], kSampleRate, 1, [index] { return SoundPcm(index); });
  }
  for (int index = 1; index <= kMusicCount; ++index) {
    const char* name = kMusicNames[static_cast<size_t>(index)];
    library->music_[static_cast<size_t>(index)] =
        engine::MakeClipLater(name, kSampleRate, 1, [name, index] { return RenderTrack(name, MakeTrack(index)); });
  }
  return library;
}

void SoundLibrary::MakeAheadOnWorker() {
  if (workerStarted_) return;
  // The title's loop first: start-up asks for it within its first second.
  std::vector<engine::AudioClipRef> order = {music_[1]};
  order.insert(order.end(), sounds_.begin() + 1, sounds_.end());
  // StartMusic is left to whoever first asks for it: nothing in the game does.
  order.insert(order.end(), music_.begin() + 2, music_.end() - 1);
  try {
    // Detached: the worker holds the clips it makes and nothing of the library, and quitting
    // never waits for a track nobody will hear.
    std::thread(MakeInOrder, stop_.get_token(), std::move(order)).detach();
    workerStarted_ = true;
  } catch (const std::system_error& error) {
    engine::Log::Warning(std::string("SoundLibrary: no worker, clips are made when first played: ") + error.what());
  }
}

void SoundLibrary::MakeInOrder(std::stop_token stop, std::vector<engine::AudioClipRef> clips) {
  for (const engine::AudioClipRef& clip : clips) {
    if (stop.stop_requested()) return;
    clip->Ready();
  }
}

engine::AudioClipRef SoundLibrary::SoundClip(int soundIndex) const {
  if (soundIndex < 1 || soundIndex > kSoundCount) {
    engine::Log::Warning("SoundLibrary: no sound effect with index " + std::to_string(soundIndex));
    return nullptr;
  }
  return sounds_[static_cast<size_t>(soundIndex)];
}

engine::AudioClipRef SoundLibrary::MusicClip(int musicIndex) const {
  if (musicIndex < 1 || musicIndex > kMusicCount) {
    engine::Log::Warning("SoundLibrary: no music track with index " + std::to_string(musicIndex));
    return nullptr;
  }
  return music_[static_cast<size_t>(musicIndex)];
}

engine::AudioClipRef SoundLibrary::Sound(int soundIndex) const {
  engine::AudioClipRef clip = SoundClip(soundIndex);
  if (clip) clip->Ready();
  return clip;
}

engine::AudioClipRef SoundLibrary::Music(int musicIndex) const {
  engine::AudioClipRef clip = MusicClip(musicIndex);
  if (clip) clip->Ready();
  return clip;
}

void SoundLibrary::PrepareAllMusic() const {
  for (int index = 1; index <= kMusicCount; ++index) Music(index);
}

const char* SoundLibrary::SoundName(int soundIndex) {
  return soundIndex >= 0 && soundIndex <= kSoundCount ? kSoundNames[static_cast<size_t>(soundIndex)] : "";
}

const char* SoundLibrary::MusicName(int musicIndex) {
  return musicIndex >= 0 && musicIndex <= kMusicCount ? kMusicNames[static_cast<size_t>(musicIndex)] : "";
}

}  // namespace scenes
