#include "scenes/audio/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "scenes/audio/Synthesis.h"

namespace scenes::audio {

namespace {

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

}  // namespace

std::vector<int16_t> SoundPcm(int index, const char* name) {
  Mono samples = MakeSoundSamples(index);
  // A fifth of the clip: long tails ease out instead of stopping.
  FadeOutEnd(samples, 0.2 * static_cast<double>(samples.size()) / kSampleRate);
  return MakePcm(name, std::move(samples), SoundPeakDb(index), false);
}

}  // namespace scenes::audio
