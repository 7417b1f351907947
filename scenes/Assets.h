// Assets: the generated art and sound of the game, made once per run and shared by every scene
// builder. Only what the first frame shows is made in front of it: a picture is drawn with cairo
// when the renderer first shows it (those of a new screen together, on a few threads), and the
// sound is synthesised on a worker (or by the first play of a clip the worker has not reached).
#pragma once

#include <memory>

#include "scenes/art/ArtLibrary.h"
#include "scenes/audio/SoundLibrary.h"

namespace scenes {

class Assets {
 public:
  static const ArtLibrary& Art();
  static SoundLibrary& Sound();
};

}  // namespace scenes
