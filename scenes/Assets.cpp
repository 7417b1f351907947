#include "scenes/Assets.h"

#include <array>
#include <string_view>

namespace scenes {

namespace {

// What the first frame shows besides the deck: the title's pictures and the first scene's pooled
// effects. Drawn with the deck, on a few threads; a name missing here is drawn when first asked
// for, only a little later.
constexpr std::array<std::string_view, 8> kFirstFramePictures = {"felt",        "title_glow", "title_fan", "mascot",
                                                                 "button_play", "coin",       "firework",  "sparkle"};

}  // namespace

const ArtLibrary& Assets::Art() {
  static const std::shared_ptr<const ArtLibrary> art = [] {
    // The sound's worker starts first, so the music is made while the cards are drawn.
    Sound();
    return ArtLibrary::Generate(kFirstFramePictures, ArtLibrary::Rest::OnWorker);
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
