// Assets: the generated art and sound of the game, made once per run and shared by every scene
// builder. The art is drawn with cairo and the sound effects synthesised on first use (a few tens
// of milliseconds together); music tracks are synthesised when first asked for.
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
