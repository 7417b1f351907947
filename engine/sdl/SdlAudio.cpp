/*
 * Plays clips through SDL_mixer on one shared device. Play turns a clip and its pitch into a
 * chunk, taken from the cache or converted, picks an idle mixer channel and returns a voice id;
 * the later calls find the channel again through that id. Each channel's record holds a share of
 * its chunk, so pruning the cache cannot free samples that are still sounding. Pitch is built into
 * the chunk, while volume is set on the channel. Closing the device makes all voice ids stale.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine::sdl {

// Index
// [SECTION] Device
// [SECTION] Voices
// [SECTION] Chunks

namespace {

constexpr int kMinPitchStep = 2;   // 0.1: slower would make huge chunks for no audible use
constexpr int kMaxPitchStep = 60;  // 3.0
constexpr int kChannelBits = 16;
constexpr int kResamplerPadFrames = 4096;
// A voice id holds the channel index in its low 16 bits and a generation number above them:
// generation 3 on channel 5 is 3 * 65536 + 5 = 196613.
constexpr VoiceId kChannelMask = (VoiceId{1} << kChannelBits) - 1;

// Held weakly, so this record does not keep the device alive; Open and Shutdown use it to find the
// current one.
std::weak_ptr<SdlAudio>& OpenDevice() {
  static std::weak_ptr<SdlAudio> device;
  return device;
}

int PitchStep(float pitch) {
  const long step = std::lround(pitch / SdlAudio::kPitchStep);
  return std::clamp(static_cast<int>(step), kMinPitchStep, kMaxPitchStep);
}

int ChannelIndex(VoiceId voice) { return static_cast<int>(voice & kChannelMask); }

std::string ClipLabel(const AudioClip& clip) { return "'" + clip.name + "'"; }

}  // namespace

struct SdlAudio::Converted {
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  // Weak, so a converted copy does not keep its clip in memory; Cached and PruneChunks use it to
  // tell whether the clip still exists.
  std::weak_ptr<const AudioClip> clip;
  // The chunk points into one of these (it owns neither): the clip's own samples when they are
  // already in the device format at this pitch, else the converted bytes.
  AudioClipRef source;
  std::vector<Uint8> bytes;
  // Declared after the samples it points into, so it is destroyed before them.
  std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
  // Length of one pass in milliseconds at the device rate, pitch included; it stays 0 when there
  // is no chunk.
  uint64_t passMs = 0;
};

// [SECTION] Device

bool SdlAudio::Install(const SdlAudioSettings& settings) {
  std::shared_ptr<SdlAudio> device = Open(settings);
  if (!device) return false;
  AudioBackend::Install(device);
  return true;
}

void SdlAudio::Shutdown() {
  std::shared_ptr<SdlAudio> device = OpenDevice().lock();
  if (!device) return;
  // Another backend may have been installed since; that one is left in place.
  if (AudioBackend::CurrentShared() == device) AudioBackend::Install(nullptr);
  device->Close();
}

std::shared_ptr<SdlAudio> SdlAudio::Open(const SdlAudioSettings& settings) {
  // A second Open returns the running device and ignores the new settings.
  if (std::shared_ptr<SdlAudio> existing = OpenDevice().lock(); existing && existing->IsOpen()) return existing;
  // Subsystems are reference counted, so this pairs with the quit in Close() whoever else uses SDL.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() + "): the game runs without sound");
    return nullptr;
  }
  // Exactly the format asked for: SDL converts it for the hardware as it plays, so a clip
  // made in it sounds from its own samples, with no second copy in the device's format.
  if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, settings.deviceChannels, settings.chunkSize, nullptr, 0) !=
      0) {
    Log::Warning(std::string("the audio device did not open (") + Mix_GetError() + "): the game runs without sound");
    // Gives back the reference taken above, since no device exists whose Close() would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int deviceChannels = 0;
  // Later conversions target the values reported here, not the requested settings.
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  // At least one channel lies beyond the reserved ones, so voices of every kind have somewhere to
  // play.
  const int mixChannels = Mix_AllocateChannels(std::max(settings.channels, kReservedChannels + 1));
  // This only steers the mixer's own choice of channel; FreeChannel applies the same boundary for
  // the explicit choices made here.
  Mix_ReserveChannels(kReservedChannels);
  auto device = std::make_shared<SdlAudio>(Key{}, frequency, format, deviceChannels, mixChannels);
  OpenDevice() = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("audio: " + std::to_string(frequency) + " Hz, " + std::to_string(deviceChannels) + " channels, " +
            std::to_string(mixChannels) + " voices on '" + (driver ? driver : "?") + "'");
  return device;
}

SdlAudio::SdlAudio(Key, int frequency, uint16_t format, int deviceChannels, int mixChannels)
    : frequency_(frequency), format_(format), deviceChannels_(deviceChannels), channels_(mixChannels) {}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  // Runs once: the destructor calls it again after an explicit Shutdown, and a second pass would
  // give back the mixer and the subsystem twice.
  if (!open_) return;
  open_ = false;
  // Playback stops before the records and the cache let go of the samples the mixer is reading.
  Mix_HaltChannel(-1);
  channels_.clear();
  chunks_.clear();  // chunks are freed while the mixer still exists
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// [SECTION] Voices

VoiceId SdlAudio::Play(const AudioClipRef& clip, VoiceKind kind, const VoiceSettings& settings) {
  if (!open_ || !clip) return kNoVoice;
  const int step = PitchStep(settings.pitch);
  // The chunk is made before a channel is chosen, so a clip that cannot play takes no voice.
  const std::shared_ptr<Converted> chunk = Cached(clip, step);
  if (!chunk || !chunk->chunk) return kNoVoice;
  const int index = FreeChannel(kind);
  if (index < 0) {
    // The flag keeps repeated refusals from filling the log.
    if (!warnedBusy_)
      Log::Warning("all " + std::to_string(channels_.size()) + " audio voices are busy: sounds are dropped");
    warnedBusy_ = true;
    return kNoVoice;
  }
  Channel& channel = channels_[index];
  // Clears the pause times and the chunk share left by the channel's previous sound.
  channel = Channel{};
  // The new generation makes ids from earlier sounds on this channel stale, so their Stop or
  // Update cannot reach this one.
  channel.owner = (nextGeneration_++ << kChannelBits) | static_cast<VoiceId>(index);
  channel.clip = clip;
  channel.chunk = chunk;
  channel.settings = settings;
  channel.pitchStep = step;
  ApplyVolume(index);  // before the start, so no first buffer is heard at the old level
  if (!Start(index, chunk, settings.loop)) {
    channel = Channel{};
    return kNoVoice;
  }
  return channel.owner;
}

// Volume and mute take effect at once. A change of loop or pitch step needs the sound started
// again, which is done only within the restart window; after that, only switching the loop off is
// acted on, by letting the current pass finish.
void SdlAudio::Update(VoiceId voice, const VoiceSettings& settings) {
  Channel* channel = Owned(voice);
  if (!channel) return;
  const int index = ChannelIndex(voice);
  // Compared before the stored settings are overwritten.
  const bool loopChanged = channel->settings.loop != settings.loop;
  channel->settings = settings;
  ApplyVolume(index);
  const bool pitchChanged = PitchStep(settings.pitch) != channel->pitchStep;
  if (!loopChanged && !pitchChanged) return;
  if (!channel->paused && PlayedMs(*channel) < kRestartWindowMs) {
    Restart(index, settings);
    return;
  }
  if (!loopChanged || settings.loop || channel->paused) return;
  // At least 1, because a very short clip can round down to 0 ms and the remainder below divides
  // by it.
  const uint64_t pass = std::max<uint64_t>(1, channel->chunk->passMs);
  // With a pass of 400 ms and 1000 ms played, the third pass is 200 ms in, so the channel expires
  // after another 200 ms.
  const uint64_t remaining = pass - PlayedMs(*channel) % pass;
  Mix_ExpireChannel(index, static_cast<int>(remaining));
}

void SdlAudio::SetPaused(VoiceId voice, bool paused) {
  Channel* channel = Owned(voice);
  // A repeated pause must not move pausedSince forward, or the time already spent paused would
  // count as played.
  if (!channel || channel->paused == paused) return;
  const int index = ChannelIndex(voice);
  const uint64_t now = SDL_GetTicks64();
  channel->paused = paused;
  if (paused) {
    channel->pausedSince = now;
    Mix_Pause(index);
    return;
  }
  channel->pausedTotal += now - channel->pausedSince;
  Mix_Resume(index);
}

void SdlAudio::Stop(VoiceId voice) {
  Channel* channel = Owned(voice);
  if (!channel) return;
  Mix_HaltChannel(ChannelIndex(voice));
  *channel = Channel{};
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
  // The mixer also reports a paused channel as playing, so a paused voice still counts here and
  // FreeChannel does not hand its channel out.
  return Owned(voice) != nullptr && Mix_Playing(ChannelIndex(voice)) != 0;
}

int SdlAudio::ChannelOf(VoiceId voice) const { return Owned(voice) ? ChannelIndex(voice) : -1; }

// Source voices try the reserved channels first and then the shared ones; other kinds see only the
// shared ones, so they cannot use up the reserve. Returns -1 when nothing is idle.
int SdlAudio::FreeChannel(VoiceKind kind) const {
  const int count = static_cast<int>(channels_.size());
  const int reserved = std::min(kReservedChannels, count);
  if (kind == VoiceKind::Source) {
    for (int i = 0; i < reserved; ++i) {
      if (!Mix_Playing(i)) return i;
    }
  }
  for (int i = reserved; i < count; ++i) {
    if (!Mix_Playing(i)) return i;
  }
  return -1;
}

bool SdlAudio::Start(int channel, const std::shared_ptr<Converted>& chunk, bool loop) {
  // The mixer takes -1 as repeat without end and 0 as play once, and returns the channel it used,
  // or -1 on failure.
  if (Mix_PlayChannel(channel, chunk->chunk.get(), loop ? -1 : 0) == channel) {
    channels_[channel].startTicks = SDL_GetTicks64();
    return true;
  }
  Log::Warning(std::string("a sound did not start: ") + Mix_GetError());
  return false;
}

void SdlAudio::ApplyVolume(int index) const {
  const VoiceSettings& settings = channels_[index].settings;
  // Muting leaves the stored volume untouched. Otherwise a volume of 0.5 becomes 64 of the mixer's
  // 128.
  const float level = settings.mute ? 0.0f : std::clamp(settings.volume, 0.0f, 1.0f);
  Mix_Volume(index, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

SdlAudio::Channel* SdlAudio::Owned(VoiceId voice) {
  return const_cast<Channel*>(static_cast<const SdlAudio*>(this)->Owned(voice));
}

// Finds the channel only while it still carries this exact id. A sound that ended by itself keeps
// its channel until Play reuses it, so its id is still found here although IsPlaying says false.
const SdlAudio::Channel* SdlAudio::Owned(VoiceId voice) const {
  if (!open_ || voice == kNoVoice) return nullptr;
  const int index = ChannelIndex(voice);
  if (index >= static_cast<int>(channels_.size())) return nullptr;
  return channels_[index].owner == voice ? &channels_[index] : nullptr;
}

uint64_t SdlAudio::PlayedMs(const Channel& channel) const {
  const uint64_t now = SDL_GetTicks64();
  // A pause still going on is added to the finished ones, so the played time stands still while
  // paused.
  const uint64_t paused = channel.pausedTotal + (channel.paused ? now - channel.pausedSince : 0);
  const uint64_t since = now - channel.startTicks;
  // The times are unsigned, so a plain subtraction would wrap to a huge value when the pauses
  // exceed the elapsed time.
  return since > paused ? since - paused : 0;
}

// Starts the sound from its beginning on the same channel; the owner is not touched, so the
// caller's voice id stays valid.
void SdlAudio::Restart(int index, const VoiceSettings& settings) {
  Channel& channel = channels_[index];
  const int step = PitchStep(settings.pitch);
  std::shared_ptr<Converted> chunk = Cached(channel.clip, step);
  // Without a usable chunk the old one simply plays on.
  if (!chunk || !chunk->chunk) return;
  channel.chunk = chunk;
  channel.pitchStep = step;
  if (!Start(index, chunk, settings.loop)) Stop(channel.owner);
}

// [SECTION] Chunks

int SdlAudio::BytesPerFrame() const { return SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_; }

// The cache keeps ownership: the pointer lasts only as long as its entry or a voice playing it.
Mix_Chunk* SdlAudio::Chunk(const AudioClipRef& clip, float pitch) {
  if (!open_ || !clip) return nullptr;
  const std::shared_ptr<Converted> converted = Cached(clip, PitchStep(pitch));
  return converted ? converted->chunk.get() : nullptr;
}

std::shared_ptr<SdlAudio::Converted> SdlAudio::Cached(const AudioClipRef& clip, int pitchStep) {
  const ChunkKey key{clip.get(), pitchStep};
  auto it = chunks_.find(key);
  // The address alone could belong to a new clip that reuses a freed one's memory.
  if (it != chunks_.end() && it->second->clip.lock() == clip) return it->second;
  // Dead entries are cleared only on a miss; a hit returns before this.
  PruneChunks();
  std::shared_ptr<Converted> converted = Convert(clip, pitchStep);
  chunks_[key] = converted;
  return converted;
}

void SdlAudio::PruneChunks() {
  // A voice still sounding holds its own share of its chunk. A chunk on a clip's own samples
  // holds the clip: it goes when nobody else does.
  std::erase_if(chunks_, [](const auto& entry) {
    const Converted& converted = *entry.second;
    // A count of 1 means this entry is the clip's last owner; without the test it would keep the
    // clip in memory for good.
    return converted.clip.expired() || (converted.source && converted.source.use_count() == 1);
  });
}

// Any pitch step but that of 1.0 needs resampling, even when the format matches.
bool SdlAudio::InDeviceFormat(const AudioClip& clip, int pitchStep) const {
  return format_ == AUDIO_S16SYS && clip.sampleRate == frequency_ && clip.channels == deviceChannels_ &&
         pitchStep == PitchStep(1.0f);
}

std::shared_ptr<SdlAudio::Converted> SdlAudio::Convert(const AudioClipRef& clip, int pitchStep) {
  auto converted = std::make_shared<Converted>();
  converted->clip = clip;
  // A clip that cannot play keeps its empty entry, so it is reported once, not on every play.
  if (clip->channels < 1 || clip->channels > 2) {
    Log::Warning("sound " + ClipLabel(*clip) + " has " + std::to_string(clip->channels) +
                 " channels; only mono and stereo play");
    return converted;
  }
  if (clip->sampleRate <= 0) {
    Log::Warning("sound " + ClipLabel(*clip) + " has no sample rate; it stays silent");
    return converted;
  }
  // Whole frames only: an odd last sample of a stereo clip is left out.
  const size_t frames = clip->samples.size() / static_cast<size_t>(clip->channels);
  if (frames == 0) {
    Log::Warning("sound " + ClipLabel(*clip) + " has no samples");
    return converted;
  }
  if (InDeviceFormat(*clip, pitchStep)) {
    converted->source = clip;
    const auto* bytes = reinterpret_cast<const Uint8*>(clip->samples.data());
    const size_t length = frames * static_cast<size_t>(clip->channels) * sizeof(int16_t);
    // The mixer only reads a chunk it does not own.
    converted->chunk.reset(Mix_QuickLoad_RAW(const_cast<Uint8*>(bytes), static_cast<Uint32>(length)));
    if (!converted->chunk) {
      Log::Warning("sound " + ClipLabel(*clip) + " was refused by the mixer: " + Mix_GetError());
      return converted;
    }
    // 22050 frames at 44100 Hz give 500 ms.
    converted->passMs = frames * 1000 / static_cast<uint64_t>(std::max(1, frequency_));
    return converted;
  }
  // Resampling from a rate scaled by the pitch plays the clip that much faster, and higher.
  const double scaledRate = static_cast<double>(clip->sampleRate) * pitchStep * kPitchStep;
  // A 44100 Hz clip at step 30 (pitch 1.5) is declared as 66150 Hz.
  const int sourceRate = std::max(1, static_cast<int>(std::lround(scaledRate)));
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels), sourceRate, format_,
                                               static_cast<Uint8>(deviceChannels_), frequency_);
  if (!stream) {
    Log::Warning("sound " + ClipLabel(*clip) + " could not be converted: " + SDL_GetError());
    return converted;
  }
  // SDL's resampler swallows the last few hundred frames on a flush: feed it silence past the
  // end, then cut the result back to the length the clip should have.
  const size_t samples = frames * static_cast<size_t>(clip->channels);
  // At least a tenth of a second at the source rate, so the silence grows with high rates and
  // pitches.
  const size_t padFrames = static_cast<size_t>(std::max(kResamplerPadFrames, sourceRate / 10));
  std::vector<int16_t> padded(samples + padFrames * static_cast<size_t>(clip->channels), 0);
  std::copy_n(clip->samples.begin(), samples, padded.begin());
  SDL_AudioStreamPut(stream, padded.data(), static_cast<int>(padded.size() * sizeof(int16_t)));
  SDL_AudioStreamFlush(stream);
  converted->bytes.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
  const int got = SDL_AudioStreamGet(stream, converted->bytes.data(), static_cast<int>(converted->bytes.size()));
  SDL_FreeAudioStream(stream);
  const size_t frameBytes = static_cast<size_t>(std::max(1, BytesPerFrame()));
  // 44100 frames declared as 66150 Hz become 29400 frames on a 44100 Hz device, two thirds of the
  // length at pitch 1.5.
  const auto wanted = static_cast<size_t>(std::llround(static_cast<double>(frames) * frequency_ / sourceRate));
  // A failed read returns a negative count, which is taken as 0 and ends in the empty case below.
  const size_t kept = std::min(static_cast<size_t>(std::max(0, got)) / frameBytes, wanted);
  converted->bytes.resize(kept * frameBytes);
  if (converted->bytes.empty()) {
    Log::Warning("sound " + ClipLabel(*clip) + " converted to nothing");
    return converted;
  }
  // Made only after the last resize, because the chunk points straight into these bytes and a
  // reallocation would leave it dangling.
  converted->chunk.reset(Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size())));
  if (!converted->chunk) {
    Log::Warning("sound " + ClipLabel(*clip) + " was refused by the mixer: " + Mix_GetError());
    return converted;
  }
  converted->passMs = kept * 1000 / static_cast<uint64_t>(std::max(1, frequency_));
  return converted;
}

}  // namespace engine::sdl
