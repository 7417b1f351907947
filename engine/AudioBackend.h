// AudioBackend: the seam between the game's audio sources and a sound device.
//
// [SECTION] Voices     what a source asks of a device: start a clip, change it, pause, stop, ask
// [SECTION] Current    the one installed backend; the recording backend when nothing is installed
// [SECTION] Recording  RecordingAudioBackend, silent, keeps every request for tests and headless runs
//
// AudioSource is the only regular caller; the app installs the SDL_mixer backend at start-up
// (engine/sdl/SdlAudio.h). Headless runs and tests keep the recording backend, so what the game
// asked to hear can still be read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// [SECTION] Voices

// A sounding clip. Ids are never reused by a backend; 0 names no voice.
using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceKind {
  Source,   // the source's own clip (music, a looping effect): one per source
  OneShot,  // fire and forget; several may overlap on one source
};

struct VoiceSettings {
  float volume = 1.0f;  // 0..1, already scaled by a one-shot's own factor
  float pitch = 1.0f;   // playback speed; 1 is the clip as recorded
  bool mute = false;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Returns kNoVoice when the clip cannot be played (empty, unusable format, no channel free).
  virtual VoiceId Play(const AudioClipRef& clip, VoiceKind kind, const VoiceSettings& settings) = 0;
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True while the voice sounds or is paused; false once it ended, was stopped or never was.
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // [SECTION] Current
  static AudioBackend& Current();
  static std::shared_ptr<AudioBackend> CurrentShared();
  // An empty pointer puts the default recording backend back.
  static void Install(std::shared_ptr<AudioBackend> backend);
};

inline AudioBackend& Audio() { return AudioBackend::Current(); }

// [SECTION] Recording

enum class AudioRequestKind { Play, OneShot, Update, Pause, Resume, Stop };

const char* AudioRequestKindName(AudioRequestKind kind);

struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Play;
  VoiceId voice = kNoVoice;
  std::string clip;  // the clip's name
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  double time = 0.0;  // the backend clock when it was asked
};

struct RecordedVoice {
  AudioClipRef clip;
  VoiceKind kind = VoiceKind::Source;
  VoiceSettings settings;
  bool paused = false;
  double played = 0.0;  // seconds of the clip consumed so far (speed follows the pitch)
  double stamp = 0.0;   // backend clock when `played` was last brought up to date
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  using Clock = std::function<double()>;

  // The default clock is the running engine's real (unscaled) time, so tests that step frames
  // also move sounds towards their end, and a frozen time scale does not hold sounds back.
  RecordingAudioBackend();
  explicit RecordingAudioBackend(Clock clock);

  VoiceId Play(const AudioClipRef& clip, VoiceKind kind, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

  // Oldest first. A long headless run keeps only the most recent kMaxRequests.
  const std::vector<AudioRequest>& Requests() const { return requests_; }
  std::vector<AudioRequest> RequestsOf(AudioRequestKind kind) const;
  void ClearRequests() { requests_.clear(); }

  // The voice while it still plays or is paused, else nullptr.
  const RecordedVoice* Voice(VoiceId voice) const;
  int PlayingCount() const;

  static constexpr size_t kMaxRequests = 4096;

 private:
  void Record(AudioRequestKind kind, VoiceId voice, const RecordedVoice& state);
  void Advance(RecordedVoice& voice) const;
  bool Finished(const RecordedVoice& voice) const;
  static double PassPosition(const RecordedVoice& voice);
  RecordedVoice* Live(VoiceId voice) const;
  void DropFinished();

  Clock clock_;
  std::vector<AudioRequest> requests_;
  mutable std::unordered_map<VoiceId, RecordedVoice> voices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
