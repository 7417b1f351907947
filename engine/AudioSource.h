// AudioSource: a component that plays clips through the current AudioBackend; the game's
// sound and music players.
//
// Play() is the music-style call: it (re)starts the source's own clip from the beginning.
// PlayOneShot() fires a clip over whatever is playing; one-shots may overlap. Volume, pitch, mute
// and looping reach every voice the source already has sounding. A source falls silent when it
// is disabled, its object is switched off, or it is destroyed. Fades are tweens with the source
// as target and the kinds "volume" and "pitch", so the game can kill them by target or by kind.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool playOnAwake = false;  // plays the clip each time the source is enabled

  ~AudioSource() override;

  float volume() const { return volume_; }
  void SetVolume(float value);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float value);  // clamped to 0..3
  bool mute() const { return mute_; }
  void SetMute(bool value);
  bool loop() const { return loop_; }
  void SetLoop(bool value);

  void Play();
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  // True while the clip or a one-shot sounds; false while paused.
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShotVoice {
    VoiceId id = kNoVoice;
    float volumeScale = 1.0f;
  };

  VoiceSettings SettingsFor(float volumeScale, bool looping) const;
  // The backend the source's voices live on, or nullptr when they have none (or it has gone).
  std::shared_ptr<AudioBackend> VoiceBackend() const;
  std::shared_ptr<AudioBackend> BackendForNewVoice();
  void PushSettings();
  void PruneOneShots(AudioBackend& backend);
  void StopVoices();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool paused_ = false;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShotVoice> oneShots_;
  std::weak_ptr<AudioBackend> backend_;
};

// Fades of a source; the builder sets easing, delay, callbacks as for any tween.
TweenBuilder TweenVolume(TweenManager& tweens, AudioSource& source, float to, float duration);
TweenBuilder TweenPitch(TweenManager& tweens, AudioSource& source, float to, float duration);

}  // namespace engine
