#include "scenes/Assets.h"

namespace scenes {

const ArtLibrary& Assets::Art() {
  static const std::shared_ptr<const ArtLibrary> art = ArtLibrary::Generate();
  return *art;
}

SoundLibrary& Assets::Sound() {
  static const std::shared_ptr<SoundLibrary> sound = SoundLibrary::Synthesize();
  return *sound;
}

}  // namespace scenes
