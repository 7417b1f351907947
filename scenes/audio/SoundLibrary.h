// SoundLibrary: every sound effect and music track of the game, synthesised into PCM. Nothing is
// loaded from disk. Every clip exists as soon as the library does, but its samples are made
// later (engine/AudioClip.h): by the library's worker, which makes the title's loop, then the
// effects, then the other tracks, or by whoever plays a clip first, whichever comes sooner.
// Start-up so pays for none of them; the title's loop is ready long before its fade-in asks for
// it. Used by the scene builders, which hand the clips to SoundSystems by SoundIndex and
// MusicIndex value; the indexes below are those enum values (0 is None and has no clip).
//
// Every clip is 44100 Hz mono (a phone speaker is one speaker). Effects peak near -3 dBFS (the
// often-repeated card sounds a little lower), music near -9 dBFS. The three background tracks
// loop seamlessly: their note and reverb tails wrap around into the start. The same bytes come
// out on every run, whichever thread makes them.
#pragma once

#include <array>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/AudioClip.h"

namespace scenes {

class SoundLibrary {
 public:
  static constexpr int kSoundCount = 15;  // Draw (1) .. button (15)
  static constexpr int kMusicCount = 6;   // Background_I (1) .. StartMusic (6)

  // Only Synthesize() builds a library; the token keeps make_shared usable.
  class Token {
    Token() = default;
    friend class SoundLibrary;
  };
  explicit SoundLibrary(Token);

  ~SoundLibrary();

  // Every clip, none of them made yet.
  static std::shared_ptr<SoundLibrary> Synthesize();
  // Starts the worker that makes the clips ahead of their first use; once per library. The
  // library's end stops it after the clip in hand, without waiting for it.
  void MakeAheadOnWorker();

  // The clip at once, made or not (AudioSource makes it ready when it plays it). nullptr and a
  // warning for an index outside 1..kSoundCount or 1..kMusicCount.
  engine::AudioClipRef SoundClip(int soundIndex) const;
  engine::AudioClipRef MusicClip(int musicIndex) const;
  // The clip with its samples made: now if nobody has made it yet, else when the maker is done.
  engine::AudioClipRef Sound(int soundIndex) const;
  engine::AudioClipRef Music(int musicIndex) const;
  void PrepareAllMusic() const;

  // "None" for 0, "" outside the range.
  static const char* SoundName(int soundIndex);
  static const char* MusicName(int musicIndex);

 private:
  std::array<engine::AudioClipRef, kSoundCount + 1> sounds_;
  std::array<engine::AudioClipRef, kMusicCount + 1> music_;
  std::stop_source stop_;
  bool workerStarted_ = false;

  static void MakeInOrder(std::stop_token stop, std::vector<engine::AudioClipRef> clips);
};

}  // namespace scenes
