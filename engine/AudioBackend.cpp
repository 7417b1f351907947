/*
 * Keeps the one installed backend and provides a silent one that logs requests and works out from
 * a clock how long each voice would sound. No timer runs: a voice's played seconds are brought up
 * to now whenever it is looked at, and only then is it judged to have ended. Calls that change a
 * voice go through Live first, so the time so far is counted under the old settings. The mutex
 * guards only the installed pointer, not a backend's voices or requests.
 */
#include "engine/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

#include "engine/Engine.h"

namespace engine {

// [SECTION] Current

namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<AudioBackend> backend;
};

Installed& Slot() {
  static Installed slot;
  return slot;
}

std::shared_ptr<AudioBackend> MakeDefault() { return std::make_shared<RecordingAudioBackend>(); }

double EngineRealTime() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time.unscaledTime : 0.0;
}

}  // namespace

std::shared_ptr<AudioBackend> AudioBackend::CurrentShared() {
  Installed& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.backend) slot.backend = MakeDefault();
  return slot.backend;
}

// The temporary pointer dies here, so the reference relies on the slot still holding the backend.
// A caller that may span an Install needs CurrentShared.
AudioBackend& AudioBackend::Current() { return *CurrentShared(); }

void AudioBackend::Install(std::shared_ptr<AudioBackend> backend) {
  std::shared_ptr<AudioBackend> previous;
  Installed& slot = Slot();
  {
    std::lock_guard lock(slot.mutex);
    previous = std::move(slot.backend);
    slot.backend = backend ? std::move(backend) : MakeDefault();
  }
  // `previous` may close a device on its way out: do that outside the lock.
}

// [SECTION] Recording

const char* AudioRequestKindName(AudioRequestKind kind) {
  switch (kind) {
    case AudioRequestKind::Play:
      return "play";
    case AudioRequestKind::OneShot:
      return "oneshot";
    case AudioRequestKind::Update:
      return "update";
    case AudioRequestKind::Pause:
      return "pause";
    case AudioRequestKind::Resume:
      return "resume";
    case AudioRequestKind::Stop:
      return "stop";
  }
  return "play";
}

RecordingAudioBackend::RecordingAudioBackend() : RecordingAudioBackend(EngineRealTime) {}

RecordingAudioBackend::RecordingAudioBackend(Clock clock) : clock_(clock ? std::move(clock) : EngineRealTime) {}

VoiceId RecordingAudioBackend::Play(const AudioClipRef& clip, VoiceKind kind, const VoiceSettings& settings) {
  if (!clip) return kNoVoice;
  // Nothing else removes a voice that ran to its end; without this the map would grow with each
  // one-shot.
  DropFinished();
  const VoiceId id = nextVoice_++;
  RecordedVoice voice;
  voice.clip = clip;
  voice.kind = kind;
  voice.settings = settings;
  voice.stamp = clock_();
  // Must come before the move below, which takes the clip out of the local voice.
  Record(kind == VoiceKind::OneShot ? AudioRequestKind::OneShot : AudioRequestKind::Play, id, voice);
  voices_.emplace(id, std::move(voice));
  return id;
}

void RecordingAudioBackend::Update(VoiceId id, const VoiceSettings& settings) {
  RecordedVoice* voice = Live(id);
  if (!voice) return;
  // Live() has already counted the time played at the old pitch. A loop switched off ends at the
  // end of the pass it is in, not at once.
  if (voice->settings.loop && !settings.loop) voice->played = PassPosition(*voice);
  voice->settings = settings;
  Record(AudioRequestKind::Update, id, *voice);
}

void RecordingAudioBackend::SetPaused(VoiceId id, bool paused) {
  RecordedVoice* voice = Live(id);
  if (!voice || voice->paused == paused) return;
  voice->paused = paused;
  Record(paused ? AudioRequestKind::Pause : AudioRequestKind::Resume, id, *voice);
}

void RecordingAudioBackend::Stop(VoiceId id) {
  RecordedVoice* voice = Live(id);
  if (!voice) return;
  Record(AudioRequestKind::Stop, id, *voice);
  voices_.erase(id);
}

bool RecordingAudioBackend::IsPlaying(VoiceId id) const { return Live(id) != nullptr; }

std::vector<AudioRequest> RecordingAudioBackend::RequestsOf(AudioRequestKind kind) const {
  std::vector<AudioRequest> out;
  std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(out),
               [kind](const AudioRequest& r) { return r.kind == kind; });
  return out;
}

const RecordedVoice* RecordingAudioBackend::Voice(VoiceId id) const { return Live(id); }

int RecordingAudioBackend::PlayingCount() const {
  int count = 0;
  for (auto& [id, voice] : voices_) {
    Advance(voice);
    if (!Finished(voice)) ++count;
  }
  return count;
}

void RecordingAudioBackend::Record(AudioRequestKind kind, VoiceId id, const RecordedVoice& state) {
  if (requests_.size() >= kMaxRequests) {
    // At 4096 requests the oldest 2048 go in one erase, so the cost of shifting the rest is not
    // paid on every call.
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(kMaxRequests / 2));
  }
  AudioRequest request;
  request.kind = kind;
  request.voice = id;
  request.clip = state.clip ? state.clip->name : std::string();
  request.loop = state.settings.loop;
  request.volume = state.settings.volume;
  request.pitch = state.settings.pitch;
  request.mute = state.settings.mute;
  request.time = state.stamp;
  requests_.push_back(std::move(request));
}

void RecordingAudioBackend::Advance(RecordedVoice& voice) const {
  const double now = clock_();
  // A new engine restarts its clock at zero: never run time backwards.
  const double elapsed = std::max(0.0, now - voice.stamp);
  // The stamp moves on even while paused, so that the pause is not counted as playing time after a
  // resume.
  voice.stamp = now;
  if (voice.paused) return;
  // Played time is in clip seconds: 2 s of clock at pitch 1.5 uses up 3 s of the clip, and at
  // pitch 0 the voice stands still.
  voice.played += elapsed * std::max(0.0f, voice.settings.pitch);
}

double RecordingAudioBackend::PassPosition(const RecordedVoice& voice) {
  const double length = voice.clip->Seconds();
  // A 2 s clip with 5 s played is 1 s into its third pass, so a loop switched off there has 1 s
  // left. The test keeps fmod from giving NaN for an empty clip.
  return length > 0.0 ? std::fmod(voice.played, length) : 0.0;
}

bool RecordingAudioBackend::Finished(const RecordedVoice& voice) const {
  if (voice.settings.loop) return false;
  // A clip with no samples lasts 0 s, so unless it loops its voice is over as soon as it starts.
  return voice.played >= voice.clip->Seconds();
}

RecordedVoice* RecordingAudioBackend::Live(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return nullptr;
  // Const queries also bring the voice up to date, which is why voices_ is mutable. The pointer
  // returned holds until the voice is erased by Stop or by a later Play.
  Advance(it->second);
  return Finished(it->second) ? nullptr : &it->second;
}

void RecordingAudioBackend::DropFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Advance(it->second);
    it = Finished(it->second) ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace engine
