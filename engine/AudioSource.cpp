/*
 * Turns play, pause and settings calls into requests on the backend where the source's voices
 * live. The voice ids have meaning only on the backend in backend_, so new voices go through
 * BackendForNewVoice, which silences the old ones if another backend was installed. Setters store
 * the value and PushSettings sends it to the voices already sounding, while a voice started later
 * picks it up from SettingsFor.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;

float Clamp(float value, float low, float high, float fallback) {
  // std::clamp would let NaN through, as its comparisons with NaN are false. The callers choose
  // what it becomes: silence for volume, normal speed for pitch.
  if (std::isnan(value)) return fallback;
  return std::clamp(value, low, high);
}

}  // namespace

// A voice lives in the backend, so a looping one would sound on without this.
AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::SetVolume(float value) {
  const float next = Clamp(value, 0.0f, 1.0f, 0.0f);
  if (next == volume_) return;
  volume_ = next;
  PushSettings();
}

void AudioSource::SetPitch(float value) {
  const float next = Clamp(value, 0.0f, kMaxPitch, 1.0f);
  if (next == pitch_) return;
  pitch_ = next;
  PushSettings();
}

void AudioSource::SetMute(bool value) {
  if (value == mute_) return;
  mute_ = value;
  PushSettings();
}

void AudioSource::SetLoop(bool value) {
  if (value == loop_) return;
  loop_ = value;
  PushSettings();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("the audio source of '" + name() + "' cannot play while it is disabled");
    return;
  }
  if (!clip) {
    Log::Warning("the audio source of '" + name() + "' was asked to play without a clip");
    return;
  }
  // A clip made later is finished here, so no backend ever sees it half made.
  clip->Ready();
  const std::shared_ptr<AudioBackend> backend = BackendForNewVoice();
  // Must come after BackendForNewVoice, which resets voice_ on a change of backend; an old id
  // could name some other voice on the new one.
  if (voice_ != kNoVoice) backend->Stop(voice_);
  // Starting the clip ends a pause for the whole source, so the one-shots held by it go on too.
  if (paused_) {
    for (const OneShotVoice& shot : oneShots_) backend->SetPaused(shot.id, false);
    paused_ = false;
  }
  voice_ = backend->Play(clip, VoiceKind::Source, SettingsFor(1.0f, loop_));
}

void AudioSource::Stop() {
  StopVoices();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  const std::shared_ptr<AudioBackend> backend = VoiceBackend();
  // A source with no voices does not become paused, so a Pause before Play does not hold back the
  // clip.
  if (!backend) return;
  paused_ = true;
  if (voice_ != kNoVoice) backend->SetPaused(voice_, true);
  for (const OneShotVoice& shot : oneShots_) backend->SetPaused(shot.id, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  const std::shared_ptr<AudioBackend> backend = VoiceBackend();
  if (!backend) return;
  if (voice_ != kNoVoice) backend->SetPaused(voice_, false);
  for (const OneShotVoice& shot : oneShots_) backend->SetPaused(shot.id, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("the audio source of '" + name() + "' cannot play a one-shot while it is disabled");
    return;
  }
  if (!oneShot) {
    Log::Warning("the audio source of '" + name() + "' was asked for a one-shot without a clip");
    return;
  }
  oneShot->Ready();
  const std::shared_ptr<AudioBackend> backend = BackendForNewVoice();
  PruneOneShots(*backend);
  const float scale = Clamp(volumeScale, 0.0f, 1.0f, 1.0f);
  const VoiceId id = backend->Play(oneShot, VoiceKind::OneShot, SettingsFor(scale, false));
  if (id != kNoVoice) oneShots_.push_back({id, scale});
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  const std::shared_ptr<AudioBackend> backend = VoiceBackend();
  if (!backend) return false;
  if (voice_ != kNoVoice && backend->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShotVoice& shot) { return backend->IsPlaying(shot.id); });
}

void AudioSource::OnEnable() {
  // The clip test keeps a source without one from logging a warning at each switch-on.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

VoiceSettings AudioSource::SettingsFor(float volumeScale, bool looping) const {
  VoiceSettings settings;
  // A source at 0.5 with a one-shot scale of 0.5 asks for 0.25. The scale is stored with the shot,
  // so a later SetVolume(1) gives 0.5.
  settings.volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  settings.pitch = pitch_;
  settings.mute = mute_;
  settings.loop = looping;
  return settings;
}

std::shared_ptr<AudioBackend> AudioSource::VoiceBackend() const {
  if (voice_ == kNoVoice && oneShots_.empty()) return nullptr;
  return backend_.lock();
}

std::shared_ptr<AudioBackend> AudioSource::BackendForNewVoice() {
  std::shared_ptr<AudioBackend> current = AudioBackend::CurrentShared();
  // A backend that is gone locks to null, which differs from the current one too, so stale ids are
  // dropped. The weak pointer keeps a source from holding a replaced backend alive.
  if (backend_.lock() != current) {
    // A backend swapped while we were sounding would otherwise keep our old voices going.
    StopVoices();
    backend_ = current;
  }
  return current;
}

void AudioSource::PushSettings() {
  const std::shared_ptr<AudioBackend> backend = VoiceBackend();
  if (!backend) return;
  if (voice_ != kNoVoice) backend->Update(voice_, SettingsFor(1.0f, loop_));
  // Shots that have ended are dropped first, so that only live ones are sent an update.
  PruneOneShots(*backend);
  for (const OneShotVoice& shot : oneShots_) backend->Update(shot.id, SettingsFor(shot.volumeScale, false));
}

void AudioSource::PruneOneShots(AudioBackend& backend) {
  std::erase_if(oneShots_, [&](const OneShotVoice& shot) { return !backend.IsPlaying(shot.id); });
}

void AudioSource::StopVoices() {
  const std::shared_ptr<AudioBackend> backend = VoiceBackend();
  if (backend) {
    if (voice_ != kNoVoice) backend->Stop(voice_);
    for (const OneShotVoice& shot : oneShots_) backend->Stop(shot.id);
  }
  // The ids are cleared even when the backend has gone, so that they are not used on another one.
  voice_ = kNoVoice;
  oneShots_.clear();
}

TweenBuilder TweenVolume(TweenManager& tweens, AudioSource& source, float to, float duration) {
  AudioSource* target = &source;
  // The fade goes through SetVolume, so each step is clamped and reaches the sounding voices. The
  // lambdas keep a raw pointer, so the tween must not run once the source is destroyed.
  return tweens
      .To<float>(
          TweenTarget(source), [target] { return target->volume(); }, [target](float v) { target->SetVolume(v); }, to,
          duration)
      .SetKind("volume");
}

TweenBuilder TweenPitch(TweenManager& tweens, AudioSource& source, float to, float duration) {
  AudioSource* target = &source;
  // The lifetime rule of TweenVolume holds here too. A fade towards 4 stays at 3 once it gets
  // there, since SetPitch clamps each step.
  return tweens
      .To<float>(
          TweenTarget(source), [target] { return target->pitch(); }, [target](float v) { target->SetPitch(v); }, to,
          duration)
      .SetKind("pitch");
}

}  // namespace engine
