#include "scenes/audio/MusicMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "scenes/audio/Synthesis.h"

namespace scenes::audio {

namespace {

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

}  // namespace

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

}  // namespace scenes::audio
