// SoundLibrary: every clip of the game, made later by whoever needs it first. The effects are
// synthesised in SoundEffects, the music is mixed by MusicMixer from the notes of MusicTracks,
// both from the building blocks of Synthesis.

#include "scenes/audio/SoundLibrary.h"

#include <array>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "scenes/audio/MusicMixer.h"
#include "scenes/audio/MusicTracks.h"
#include "scenes/audio/SoundEffects.h"
#include "scenes/audio/Synthesis.h"

namespace scenes {

namespace {

using audio::kSampleRate;

// Indexed directly by sound index, so slot 0 has a name although it has no clip, and the order
// must follow the indexes handed to SoundPcm. A forgotten entry would still compile, leaving a
// null pointer at the end for SoundName to return.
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

// Laid out like the sound names. Position matters beyond labelling: MakeAheadOnWorker takes the
// first track and leaves out the last by their place in the matching clip array.
constexpr std::array<const char*, SoundLibrary::kMusicCount + 1> kMusicNames = {
    "None", "Background_I", "Background_II", "Background_III", "WinMusic", "LoseMusic", "StartMusic"};

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] SoundLibrary
//-----------------------------------------------------------------------------

SoundLibrary::SoundLibrary(Token) {}

// The worker's token shares ownership of the stop state, so it can still read this request after
// stop_ itself is gone.
SoundLibrary::~SoundLibrary() { stop_.request_stop(); }

std::shared_ptr<SoundLibrary> SoundLibrary::Synthesize() {
  auto library = std::make_shared<SoundLibrary>(Token{});
  // Counts from 1, so slot 0 stays an empty ref. The lambdas may run long after the loop and on
  // another thread, so they capture index by value; a reference would dangle.
  for (int index = 1; index <= kSoundCount; ++index) {
    library->sounds_[static_cast<size_t>(index)] =
        engine::MakeClipLater(kSoundNames[static_cast<size_t>(index)], kSampleRate, 1,
                              [index] { return audio::SoundPcm(index, kSoundNames[static_cast<size_t>(index)]); });
  }
  for (int index = 1; index <= kMusicCount; ++index) {
    // Points to a string literal, which lives as long as the program, so the lambda can keep the
    // bare pointer even if the clip is made after the library is destroyed.
    const char* name = kMusicNames[static_cast<size_t>(index)];
    library->music_[static_cast<size_t>(index)] = engine::MakeClipLater(
        name, kSampleRate, 1, [name, index] { return audio::RenderTrack(name, audio::MakeTrack(index)); });
  }
  return library;
}

void SoundLibrary::MakeAheadOnWorker() {
  // A plain bool with no lock: the once-only rule counts on calls coming one after another.
  if (workerStarted_) return;
  // The title's loop first: start-up asks for it within its first second.
  std::vector<engine::AudioClipRef> order = {music_[1]};
  // Starting at begin() + 1 skips the empty slot 0, which MakeInOrder would dereference. The
  // finished list is track 1, effects 1 to 15, then tracks 2 to 5: 20 clips.
  order.insert(order.end(), sounds_.begin() + 1, sounds_.end());
  // StartMusic is left to whoever first asks for it: nothing in the game does.
  order.insert(order.end(), music_.begin() + 2, music_.end() - 1);
  try {
    // Detached: the worker holds the clips it makes and nothing of the library, and quitting
    // never waits for a track nobody will hear.
    std::thread(MakeInOrder, stop_.get_token(), std::move(order)).detach();
    // Reached only if the thread started. After a failure the flag stays false, so a later call
    // builds the list again and retries.
    workerStarted_ = true;
  } catch (const std::system_error& error) {
    engine::Log::Warning(std::string("SoundLibrary: no worker, clips are made when first played: ") + error.what());
  }
}

// Static and fed by value, so the thread owns its token and list and touches no member that could
// vanish with the library.
void SoundLibrary::MakeInOrder(std::stop_token stop, std::vector<engine::AudioClipRef> clips) {
  for (const engine::AudioClipRef& clip : clips) {
    if (stop.stop_requested()) return;
    clip->Ready();
  }
}

engine::AudioClipRef SoundLibrary::SoundClip(int soundIndex) const {
  // The check must come before the cast: -1 as size_t would become a huge index.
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

// Works on the calling thread and returns once all six tracks are made, StartMusic included. The
// returned refs are dropped, but music_ keeps the clips.
void SoundLibrary::PrepareAllMusic() const {
  for (int index = 1; index <= kMusicCount; ++index) Music(index);
}

// Unlike SoundClip, accepts 0 and logs nothing: 15 gives "button", 16 gives "".
const char* SoundLibrary::SoundName(int soundIndex) {
  return soundIndex >= 0 && soundIndex <= kSoundCount ? kSoundNames[static_cast<size_t>(soundIndex)] : "";
}

const char* SoundLibrary::MusicName(int musicIndex) {
  return musicIndex >= 0 && musicIndex <= kMusicCount ? kMusicNames[static_cast<size_t>(musicIndex)] : "";
}

}  // namespace scenes
