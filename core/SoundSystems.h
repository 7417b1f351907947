// SoundSystems: every sound effect and the background music of the game. Effects are one-shot
// clips looked up by Enums::SoundIndex; tracks are looked up by Enums::MusicIndex and changed with
// a fade out and a fade in. The stored switches "countMusic" and "countSound" (0 on, else off)
// mute music and effects. Lives in the first scene for the whole run; the rules, the play screen,
// the menus and the result panels ask it for their sounds.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

struct SoundItems {
  Enums::SoundIndex soundIndex = Enums::SoundIndex::None;
  engine::AudioClipRef sound;
};

struct MusicItems {
  Enums::MusicIndex musicIndex = Enums::MusicIndex::None;
  engine::AudioClipRef music;
};

class SoundSystems : public Singleton<SoundSystems> {
 public:
  engine::Ref<engine::AudioSource> SoundPlayer;
  engine::Ref<engine::AudioSource> MusicPlayer;
  std::vector<SoundItems> soundItems;
  std::vector<MusicItems> musicItems;
  std::map<int, engine::AudioClipRef> soundLibrary;
  std::map<int, engine::AudioClipRef> musicLibrary;

  void PlaySound(Enums::SoundIndex soundIndex);
  // The sound through the live sound system; silent in a scene without one.
  static void Play(Enums::SoundIndex soundIndex);
  void PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop, bool IsReset);
  // The sound library's clip for the index, or null.
  engine::AudioClipRef TryGetAudioClip(int index) const;
  void StopMusic();

  void EnableMusic(bool IsUseAnimation);
  void DisableMusic(bool IsUseAnimation);
  void EnableSound(bool IsUseAnimation);
  void DisableSound(bool IsUseAnimation);
  void MusicState();
  void SoundState();

  void RegisterSound(Enums::SoundIndex soundIndex, const engine::AudioClipRef& clip);
  void RegisterMusic(Enums::MusicIndex musicIndex, const engine::AudioClipRef& clip);
  void RemoveSound(Enums::SoundIndex soundIndex, const engine::AudioClipRef& clip);
  void RemoveMusic(Enums::MusicIndex musicIndex, const engine::AudioClipRef& clip);
  void ResetStateLibrary();

 protected:
  void Awake() override;

 private:
  // The track a music change switches to once its fade-out ends.
  struct PendingTrack {
    Enums::MusicIndex musicIndex = Enums::MusicIndex::None;
    engine::AudioClipRef clip;
    bool IsLoop = false;
  };

  void FillLibraries();
  void InitSound();
  // Finishes every fade on the music source, including the fade-in a finished fade-out starts.
  void CompleteMusicTweens();
  void SwitchToPendingTrack();
  void UpdateSoundHelpers();
  int StoredSwitch(const char* key) const;

  std::optional<PendingTrack> pendingTrack_;
};
