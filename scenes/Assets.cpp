#include "scenes/Assets.h"

namespace scenes {

const ArtLibrary& Assets::Art() {
  static const std::shared_ptr<const ArtLibrary> art = [] {
    // The sound's worker starts first, so the music is made while the first frame is drawn.
    Sound();
    return ArtLibrary::Generate();
  }();
  return *art;
}

SoundLibrary& Assets::Sound() {
  static const std::shared_ptr<SoundLibrary> sound = [] {
    std::shared_ptr<SoundLibrary> made = SoundLibrary::Synthesize();
    made->MakeAheadOnWorker();
    return made;
  }();
  return *sound;
}

}  // namespace scenes
