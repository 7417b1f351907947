// Assets: the generated art and sound of the game, made once per run and shared by every scene
// builder. Only what the first frame shows is made in front of it: a picture is drawn with cairo
// when the renderer first shows it (those of a new screen together, on a few threads), and the
// sound is synthesised on a worker (or by the first play of a clip the worker has not reached).
// A window that opens on the title has the title's pictures drawn on workers while it starts.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "scenes/art/ArtLibrary.h"
#include "scenes/audio/SoundLibrary.h"

namespace scenes {

class Assets {
 public:
  // The art, made on first use; if MakeArtAhead ran, its result (waited for if still in hand).
  static const ArtLibrary& Art();
  static SoundLibrary& Sound();
  // Starts the sound's worker, then makes the art on a worker of its own with the pictures named
  // drawn at once (on a few threads), while the caller goes on starting up. Once per run; a
  // later call, or one after Art(), does nothing.
  static void MakeArtAhead(std::vector<std::string_view> drawnAtOnce);
};

}  // namespace scenes
