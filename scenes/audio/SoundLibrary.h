// SoundLibrary: every sound effect and music track of the game, synthesised into PCM at start-up.
// Nothing is loaded from disk: effects are made in a few milliseconds when the library is built,
// music tracks on their first request (the game asks for Background_I at once, the rest later).
// Used by the scene builders, which hand the clips to SoundSystems by SoundIndex and MusicIndex
// value; the indexes below are those enum values (0 is None and has no clip).
//
// Every clip is 44100 Hz mono (a phone speaker is one speaker). Effects peak near -3 dBFS (the
// often-repeated card sounds a little lower), music near -9 dBFS. The three background tracks
// loop seamlessly: their note and reverb tails wrap around into the start. The same bytes come
// out on every run.
#pragma once

#include <array>
#include <memory>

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

  static std::shared_ptr<SoundLibrary> Synthesize();

  // nullptr and a warning for an index outside 1..kSoundCount.
  engine::AudioClipRef Sound(int soundIndex) const;
  // Synthesised on first request and kept; nullptr and a warning outside 1..kMusicCount.
  engine::AudioClipRef Music(int musicIndex);
  void PrepareAllMusic();

  // "None" for 0, "" outside the range.
  static const char* SoundName(int soundIndex);
  static const char* MusicName(int musicIndex);

 private:
  std::array<engine::AudioClipRef, kSoundCount + 1> sounds_;
  std::array<engine::AudioClipRef, kMusicCount + 1> music_;
};

}  // namespace scenes
