/*
 * Hands both clip lists to the live sound system on enable and removes the same indexes on Clear,
 * doing nothing when no system lives.
 */
#include "core/SoundRegister.h"

void SoundRegister::OnEnable() {
  auto sounds = SoundSystems::Instance();
  if (!sounds) return;
  // An index that already holds a clip keeps that clip.
  for (const SoundItems& item : soundItems) sounds->RegisterSound(item.soundIndex, item.sound);
  for (const MusicItems& item : musicItems) sounds->RegisterMusic(item.musicIndex, item.music);
}

void SoundRegister::OnDisable() {
  if (IsAutomaticClear) Clear();
}

void SoundRegister::Clear() {
  auto sounds = SoundSystems::Instance();
  if (!sounds) return;
  for (const SoundItems& item : soundItems) sounds->RemoveSound(item.soundIndex, item.sound);
  for (const MusicItems& item : musicItems) sounds->RemoveMusic(item.musicIndex, item.music);
}
