// MusicTracks: the notes of the game's three background loops and three jingles
// (SoundLibrary's music indexes 1 .. kMusicCount), for MusicMixer to render.
#pragma once

#include "scenes/audio/MusicMixer.h"

namespace scenes::audio {

// Background_I (1) .. LoseMusic (5); anything else is StartMusic.
Track MakeTrack(int index);

}  // namespace scenes::audio
