// Assets: the generated art and sound of the game, made once per run and shared by every scene
// builder. Only what the first frame shows is made in front of it: the cards are drawn with cairo
// when the art is first asked for, every other picture on a worker after them (or by the scene
// that asks for it before the worker got there), and the sound is synthesised on a worker (or by
// the first play of a clip the worker has not reached).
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
