// SdlAudio: the sound device, an AudioBackend on SDL_mixer. The app installs it at start-up in
// windowed runs; headless runs and tests keep the silent recording backend.
//
// [SECTION] Device    Install() opens the device and makes it the current backend; Shutdown() closes it
// [SECTION] Voices    every voice is a mixer channel; the first kReservedChannels are kept for the
//                     sources' own clips (music, looping effects), so a burst of one-shots never
//                     takes the music's channel
// [SECTION] Chunks    a clip already in the device format plays from its own samples; others are
//                     converted to it once, cached by clip and pitch
//
// Pitch: SDL_mixer cannot change a channel's speed, so a clip is resampled to the pitch asked when
// the voice starts (pitches rounded to steps of kPitchStep, each cached). Pitch and looping
// cannot change on a sounding channel either: when a voice started less than kRestartWindowMs
// ago (the usual "play, then set up" order) it is restarted with the new settings, which cannot
// be heard; later, a new pitch waits for the voice's next start, and looping switched off lets
// the current pass end. Volume and mute apply at once (mute is volume 0).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine::sdl {

// The device plays exactly this format (SDL converts it for the hardware): the game's clips
// are 44.1 kHz mono, so they play from their own samples.
struct SdlAudioSettings {
  int frequency = 44100;
  int deviceChannels = 1;
  int chunkSize = 1024;  // frames per device buffer: about 23 ms of latency at 44.1 kHz
  int channels = 32;
};

class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kReservedChannels = 4;
  static constexpr float kPitchStep = 0.05f;
  static constexpr uint64_t kRestartWindowMs = 100;

  // [SECTION] Device
  // Opens the device and installs it as the current backend. Without a device it logs one line,
  // keeps the recording backend and returns false; the game plays on in silence.
  static bool Install(const SdlAudioSettings& settings = {});
  // Stops every voice, closes the device and puts the recording backend back. Safe to repeat.
  static void Shutdown();
  // The device without installing it; nullptr when it cannot be opened. Only one is open at a
  // time: asking again returns the open one.
  static std::shared_ptr<SdlAudio> Open(const SdlAudioSettings& settings = {});

  struct Key {
    explicit Key() = default;
  };
  SdlAudio(Key, int frequency, uint16_t format, int deviceChannels, int mixChannels);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Halts everything and releases the device; every later call is a no-op.
  void Close();
  bool IsOpen() const { return open_; }

  // [SECTION] Voices
  VoiceId Play(const AudioClipRef& clip, VoiceKind kind, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  // The mixer channel the voice sounds on, or -1.
  int ChannelOf(VoiceId voice) const;

  // [SECTION] Chunks
  // The clip in the device format at the given pitch: its own samples when they are in that
  // format at pitch 1, else converted on first use; nullptr (and a warning) for a clip that
  // cannot be played.
  Mix_Chunk* Chunk(const AudioClipRef& clip, float pitch);
  int CachedChunkCount() const { return static_cast<int>(chunks_.size()); }
  int DeviceFrequency() const { return frequency_; }
  int DeviceChannels() const { return deviceChannels_; }
  int BytesPerFrame() const;

 private:
  struct Converted;
  struct Channel {
    VoiceId owner = kNoVoice;
    AudioClipRef clip;
    std::shared_ptr<Converted> chunk;
    VoiceSettings settings;
    int pitchStep = 0;
    uint64_t startTicks = 0;
    uint64_t pausedSince = 0;
    uint64_t pausedTotal = 0;
    bool paused = false;
  };
  using ChunkKey = std::pair<const AudioClip*, int>;

  std::shared_ptr<Converted> Convert(const AudioClipRef& clip, int pitchStep);
  std::shared_ptr<Converted> Cached(const AudioClipRef& clip, int pitchStep);
  void PruneChunks();
  bool InDeviceFormat(const AudioClip& clip, int pitchStep) const;
  int FreeChannel(VoiceKind kind) const;
  bool Start(int channel, const std::shared_ptr<Converted>& chunk, bool loop);
  void ApplyVolume(int channel) const;
  Channel* Owned(VoiceId voice);
  const Channel* Owned(VoiceId voice) const;
  uint64_t PlayedMs(const Channel& channel) const;
  void Restart(int channel, const VoiceSettings& settings);

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  bool open_ = true;
  bool warnedBusy_ = false;
  uint64_t nextGeneration_ = 1;
  std::vector<Channel> channels_;
  std::map<ChunkKey, std::shared_ptr<Converted>> chunks_;
};

}  // namespace engine::sdl
