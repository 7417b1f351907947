/*
 * Renders fading sine tones into float buffers and turns finished buffers into 16-bit clips.
 * StruckInto sizes a buffer, sums its partials through AddPartial and softens the start with
 * RampIn. On the way out, FadeOutEnd tapers a buffer's end, and MakePcm pads it to whole blocks,
 * measures its peak, optionally saturates it, then scales and converts. Nothing is shared between
 * calls: all state lives in the buffers and locals.
 */
#include "scenes/audio/Synthesis.h"

#include <string>

#include "engine/Log.h"

namespace scenes::audio {

namespace {

// Keeps a separate running maximum per position in the block, so no sample waits for its
// neighbour's result; Peak merges the lanes at the end.
void PeakBlock(float* __restrict lanes, const float* __restrict x) {
  for (int k = 0; k < kBlock; ++k) {
    const float size = std::abs(x[k]);
    const float largest = lanes[k];
    lanes[k] = largest > size ? largest : size;
  }
}

// MakePcm passes 1.2 / peak as the drive, so the input to Saturate stays within 1.2, inside its
// limit of 1.5.
void SaturateBlock(float* __restrict x, float drive) {
  for (int k = 0; k < kBlock; ++k) x[k] = Saturate(drive * x[k]);
}

// Rounds to nearest; the offset keeps the truncating conversion a floor. Callers scale the
// peak well inside 16 bits.
void ConvertBlock(int16_t* __restrict out, const float* __restrict x, float scale) {
  // For example, a scaled -1.6 becomes 32766.9, truncates to 32766 and ends as -2.
  for (int k = 0; k < kBlock; ++k) out[k] = static_cast<int16_t>(static_cast<int>(x[k] * scale + 32768.5f) - 32768);
}

}  // namespace

void RampIn(std::span<float> sound, double seconds) {
  // At least one frame, so the first sample of a non-empty sound always becomes zero, even with no
  // attack time. At 0.002 s the ramp is 88 frames and sample 44 is halved.
  const size_t frames = std::min(sound.size(), static_cast<size_t>(std::max(1, Frames(seconds))));
  for (size_t i = 0; i < frames; ++i) sound[i] *= static_cast<float>(i) / static_cast<float>(frames);
}

void AddPartial(std::span<float> sound, double hz, float level, double decay, double phase) {
  if (hz >= kHighestPartialHz || level == 0.0f) return;
  const size_t frames = std::min(sound.size(), static_cast<size_t>(FramesToInaudible(decay)));
  const double w = kTwoPi * hz / kSampleRate;
  const double r = std::exp(-1.0 / (decay * kSampleRate));
  const auto exact = [&](size_t n) {
    const double t = static_cast<double>(n);
    return static_cast<float>(level * std::pow(r, t) * std::sin(w * t + phase));
  };
  // The recurrence needs eight earlier values to start from, so a shorter tone is evaluated
  // directly.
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
      // Each lane reads only its own values from 4 and 8 samples back, then shifts them along.
      const float y = c * old[m] - d * older[m];
      older[m] = old[m];
      old[m] = y;
      out[n + m] += y;
    }
  }
  // Adds the last one to three samples; the lanes need no update because nothing follows.
  for (size_t m = 0; n + m < frames; ++m) out[n + m] += c * old[m] - d * older[m];
}

void StruckInto(Mono& sound, float hz, std::span<const Partial> partials, int maxFrames, double attack) {
  double longest = 0.0;
  for (const Partial& partial : partials) {
    // AddPartial skips partials at or above the limit, so they must not lengthen the tone either.
    // If none is left, the result is just the attack's length of silence.
    if (hz * partial.ratio < kHighestPartialHz) longest = std::max(longest, static_cast<double>(partial.decay));
  }
  const size_t frames = static_cast<size_t>(std::min(maxFrames, Frames(attack) + FramesToInaudible(longest)));
  // Clears the previous tone. The later resize only shrinks the buffer, so its capacity remains
  // for the next one.
  sound.assign(WholeBlocks(frames), 0.0f);
  for (const Partial& partial : partials) AddPartial(sound, hz * partial.ratio, partial.level, partial.decay);
  sound.resize(frames);
  RampIn(sound, attack);
}

// With 40 samples, the first 32 go through the lanes and the other 8 are compared singly. Empty
// input gives 0.
float Peak(std::span<const float> samples) {
  std::array<float, kBlock> lanes{};
  size_t start = 0;
  for (; start + kBlock <= samples.size(); start += kBlock) PeakBlock(lanes.data(), &samples[start]);
  float peak = *std::max_element(lanes.begin(), lanes.end());
  for (; start < samples.size(); ++start) peak = std::max(peak, std::abs(samples[start]));
  return peak;
}

void FadeOutEnd(std::span<float> samples, double seconds) {
  const size_t fadeFrames = std::min(samples.size(), static_cast<size_t>(Frames(seconds)));
  const size_t from = samples.size() - fadeFrames;
  const float perFrame = 1.0f / static_cast<float>(fadeFrames);
  for (size_t i = 0; i < fadeFrames; ++i) {
    // Runs from just above 0 up to 1, so the fade reaches zero on the last sample; halfway, at t =
    // 0.5, the gain is 0.5.
    const float t = static_cast<float>(i + 1) * perFrame;
    samples[from + i] *= 1.0f - t * t * (3.0f - 2.0f * t);
  }
}

Mono ReservedForClip(size_t frames) {
  Mono samples;
  // The spare room survives only if the buffer is moved into MakePcm; a copy need not keep it.
  samples.reserve(WholeBlocks(frames));
  samples.resize(frames, 0.0f);
  return samples;
}

std::vector<int16_t> MakePcm(const char* name, Mono samples, float peakDb, bool saturate) {
  const size_t frames = samples.size();
  samples.resize(WholeBlocks(frames), 0.0f);
  float peak = Peak(samples);
  // Guards the division below: a silent buffer gets a peak of 1 and stays silent.
  if (peak <= 1.0e-9f) {
    engine::Log::Warning(std::string("SoundLibrary: ") + name + " came out silent");
    peak = 1.0f;
  } else if (saturate) {
    // Squeezes the strongest peaks so the track sits at an even level.
    for (size_t start = 0; start < samples.size(); start += kBlock) SaturateBlock(&samples[start], 1.2f / peak);
    peak = Peak(samples);
  }
  // At -3 dB the loudest sample lands near 23197. The peak has to be the one measured after
  // saturation, since saturating lowers 1.2 to about 0.944.
  const float scale = DbToGain(peakDb) * 32767.0f / peak;
  std::vector<int16_t> pcm(samples.size());
  for (size_t start = 0; start < samples.size(); start += kBlock) ConvertBlock(&pcm[start], &samples[start], scale);
  pcm.resize(frames);
  return pcm;
}

}  // namespace scenes::audio
