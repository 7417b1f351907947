// SoundEffects: the game's fifteen sound effects (SoundLibrary's indexes 1 .. kSoundCount), each
// synthesised from the building blocks of Synthesis into a finished 16-bit clip.
#pragma once

#include <cstdint>
#include <vector>

namespace scenes::audio {

// The effect's samples, normalised to its loudness, faded out at its end; `name` only labels a
// warning.
std::vector<int16_t> SoundPcm(int index, const char* name);

}  // namespace scenes::audio
