/*
 * Drives two audio sources, one for effects and one for the current track, from clip libraries
 * filled on waking and extended by scenes. A track change runs through tween callbacks:
 * PlayerMusic parks the wanted track and fades out, the end of that fade switches to it, and a
 * second fade brings the volume back. The music methods therefore settle a running fade first,
 * either by finishing it or by cutting it and switching by hand. The on/off methods set this
 * object's sources, while helpers read the stored switch, so the switch must be stored before the
 * call.
 */
#include "core/SoundSystems.h"

#include "core/SoundHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr float kMusicVolume = 0.7f;
constexpr float kSoundVolume = 1.0f;
constexpr float kFadeDuration = 0.4f;
// A completion step may start one more fade (a fade-out starts its fade-in); this bounds the
// finishing loop should a callback ever keep chaining fades.
constexpr int kMaxCompletionRounds = 8;

// Clips match by name, not by handle; a null on either side never matches, not even another null.
bool SameName(const engine::AudioClipRef& a, const engine::AudioClipRef& b) { return a && b && a->name == b->name; }

template <class Index>
void Offer(std::map<int, engine::AudioClipRef>& library, Index index, const engine::AudioClipRef& clip,
           const char* what) {
  if (!clip) {
    engine::Log::Warning(std::string("no clip given for ") + what + " " + std::to_string(ToInt(index)) +
                         ": it stays silent");
    return;
  }
  // The first clip for an index wins. The object's own lists go in on waking, so a scene that
  // registers the same index later does not replace them.
  library.try_emplace(ToInt(index), clip);
}

}  // namespace

void SoundSystems::Awake() {
  Singleton<SoundSystems>::Awake();
  // A persistent duplicate has just destroyed its object in the base step and must not build
  // players or start fades.
  if (!IsAlive()) return;
  if (!MusicPlayer) {
    MusicPlayer = gameObject().AddComponent<engine::AudioSource>();
    MusicPlayer->SetLoop(false);
  }
  if (!SoundPlayer) {
    SoundPlayer = gameObject().AddComponent<engine::AudioSource>();
    SoundPlayer->SetLoop(false);
  }
  // The players must exist by now: InitSound's calls skip a missing source, which would then start
  // with its default volume and mute.
  FillLibraries();
  InitSound();
}

void SoundSystems::FillLibraries() {
  for (const SoundItems& item : soundItems) Offer(soundLibrary, item.soundIndex, item.sound, "sound");
  for (const MusicItems& item : musicItems) Offer(musicLibrary, item.musicIndex, item.music, "music");
}

void SoundSystems::InitSound() {
  if (StoredSwitch("countMusic") != 0) {
    DisableMusic(false);
  } else {
    EnableMusic(true);
  }
  if (StoredSwitch("countSound") != 0) {
    DisableSound(false);
  } else {
    EnableSound(true);
  }
}

int SoundSystems::StoredSwitch(const char* key) const { return GetEngine().settings().GetInt(key, 0); }

void SoundSystems::Play(Enums::SoundIndex soundIndex) {
  if (auto sounds = Instance()) sounds->PlaySound(soundIndex);
}

void SoundSystems::PlaySound(Enums::SoundIndex soundIndex) {
  const engine::AudioClipRef clip = TryGetAudioClip(ToInt(soundIndex));
  if (!clip || !SoundPlayer) return;
  SoundPlayer->PlayOneShot(clip);
}

void SoundSystems::PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop, bool IsReset) {
  if (!MusicPlayer) return;
  // Finishing the old fades first also applies a change still waiting, so the clip compared below
  // is the one last asked for.
  CompleteMusicTweens();
  const auto found = musicLibrary.find(ToInt(musicIndex));
  const engine::AudioClipRef clip = found == musicLibrary.end() ? nullptr : found->second;
  // Without IsReset, a playing request for the same track or for an unknown index leaves the music
  // untouched; with it, even the same track starts again.
  if (!IsReset && MusicPlayer->clip) {
    if (!clip || SameName(clip, MusicPlayer->clip)) return;
  }
  pendingTrack_.reset();
  if (clip) pendingTrack_ = PendingTrack{musicIndex, clip, IsLoop};
  // The fade can outlast this object, so the callback holds a checked reference instead of a raw
  // pointer. Fade-out and fade-in take 0.4 s each, 0.8 s in all.
  const engine::Ref<SoundSystems> self(this);
  engine::TweenVolume(GetEngine().tweens, *MusicPlayer, 0.0f, kFadeDuration).OnComplete([self] {
    if (!self) return;
    self->SwitchToPendingTrack();
    if (!self->MusicPlayer) return;
    engine::TweenVolume(self->GetEngine().tweens, *self->MusicPlayer, kMusicVolume, kFadeDuration);
  });
}

void SoundSystems::SwitchToPendingTrack() {
  if (!pendingTrack_) return;
  const PendingTrack track = *pendingTrack_;
  pendingTrack_.reset();
  // The index may have left the library during the fade-out, for instance when its scene was
  // switched off; such a track is dropped.
  if (!MusicPlayer || !musicLibrary.contains(ToInt(track.musicIndex))) return;
  MusicPlayer->clip = track.clip;
  MusicPlayer->SetLoop(track.IsLoop);
  MusicPlayer->Play();
}

void SoundSystems::CompleteMusicTweens() {
  if (!MusicPlayer) return;
  engine::TweenManager& tweens = GetEngine().tweens;
  // In a track change, round one ends the fade-out, whose callback switches the track and starts
  // the fade-in; round two ends that; round three finds nothing and returns. The source is tested
  // again because a callback may have destroyed it.
  for (int round = 0; round < kMaxCompletionRounds; ++round) {
    if (tweens.Kill(*MusicPlayer, true) == 0) return;
    if (!MusicPlayer) return;
  }
  tweens.Kill(*MusicPlayer, false);
}

engine::AudioClipRef SoundSystems::TryGetAudioClip(int index) const {
  const auto found = soundLibrary.find(index);
  return found == soundLibrary.end() ? nullptr : found->second;
}

void SoundSystems::StopMusic() {
  if (!MusicPlayer) return;
  // A waiting track is switched in first, so no later callback can start it after the stop.
  CompleteMusicTweens();
  if (!MusicPlayer) return;
  const engine::Ref<engine::AudioSource> player = MusicPlayer;
  engine::TweenVolume(GetEngine().tweens, *player, 0.0f, kFadeDuration).OnComplete([player] {
    if (player) player->Stop();
  });
}

// A toggle cuts the running fade short; a track change caught in its fade-out still switches
// its track, or the old track would play on after a win or a loss.
void SoundSystems::EnableMusic(bool IsUseAnimation) {
  if (!MusicPlayer) return;
  MusicPlayer->SetMute(false);
  // Cutting without completing also discards the mute at the end of a DisableMusic fade; otherwise
  // switching off and quickly on again would end in silence.
  GetEngine().tweens.Kill(*MusicPlayer, false);
  SwitchToPendingTrack();
  if (IsUseAnimation) {
    engine::TweenVolume(GetEngine().tweens, *MusicPlayer, kMusicVolume, kFadeDuration);
    return;
  }
  MusicPlayer->SetVolume(kMusicVolume);
}

void SoundSystems::DisableMusic(bool IsUseAnimation) {
  if (!MusicPlayer) return;
  GetEngine().tweens.Kill(*MusicPlayer, false);
  SwitchToPendingTrack();
  if (IsUseAnimation) {
    // The mute waits for the end of the fade, or the fade would not be heard.
    const engine::Ref<engine::AudioSource> player = MusicPlayer;
    engine::TweenVolume(GetEngine().tweens, *player, 0.0f, kFadeDuration).OnComplete([player] {
      if (player) player->SetMute(true);
    });
    return;
  }
  MusicPlayer->SetMute(true);
  MusicPlayer->SetVolume(0.0f);
}

void SoundSystems::EnableSound(bool IsUseAnimation) {
  if (SoundPlayer) {
    SoundPlayer->SetMute(false);
    GetEngine().tweens.Kill(*SoundPlayer, false);
    if (IsUseAnimation) {
      engine::TweenVolume(GetEngine().tweens, *SoundPlayer, kSoundVolume, kFadeDuration);
    } else {
      SoundPlayer->SetVolume(kSoundVolume);
    }
  }
  UpdateSoundHelpers();
}

void SoundSystems::DisableSound(bool IsUseAnimation) {
  if (SoundPlayer) {
    // Drops a fade-in that would otherwise go on raising the volume.
    GetEngine().tweens.Kill(*SoundPlayer, false);
    if (IsUseAnimation) {
      const engine::Ref<engine::AudioSource> player = SoundPlayer;
      engine::TweenVolume(GetEngine().tweens, *player, 0.0f, kFadeDuration).OnComplete([player] {
        if (player) player->SetMute(true);
      });
    } else {
      SoundPlayer->SetMute(true);
      SoundPlayer->SetVolume(0.0f);
    }
  }
  UpdateSoundHelpers();
}

void SoundSystems::UpdateSoundHelpers() {
  // Helpers take their mute from the stored "countSound", not from the method that was called.
  // Disabled ones are skipped, as they read it when enabled.
  for (SoundHelper* helper : GetEngine().FindObjectsOfType<SoundHelper>()) {
    if (helper->isActiveAndEnabled()) helper->UpdateStatusSound();
  }
}

void SoundSystems::MusicState() {
  if (StoredSwitch("countMusic") != 0) {
    DisableMusic(true);
  } else {
    EnableMusic(true);
  }
}

void SoundSystems::SoundState() {
  if (StoredSwitch("countSound") != 0) {
    DisableSound(true);
  } else {
    EnableSound(true);
  }
}

void SoundSystems::RegisterSound(Enums::SoundIndex soundIndex, const engine::AudioClipRef& clip) {
  Offer(soundLibrary, soundIndex, clip, "sound");
}

void SoundSystems::RegisterMusic(Enums::MusicIndex musicIndex, const engine::AudioClipRef& clip) {
  Offer(musicLibrary, musicIndex, clip, "music");
}

void SoundSystems::RemoveSound(Enums::SoundIndex soundIndex, const engine::AudioClipRef& clip) {
  (void)clip;
  soundLibrary.erase(ToInt(soundIndex));
}

void SoundSystems::RemoveMusic(Enums::MusicIndex musicIndex, const engine::AudioClipRef& clip) {
  // Stopping comes before the erase and compares clips, so removing an index whose clip is not the
  // one playing leaves the music running.
  if (MusicPlayer && MusicPlayer->isPlaying() && SameName(MusicPlayer->clip, clip)) StopMusic();
  musicLibrary.erase(ToInt(musicIndex));
}

void SoundSystems::ResetStateLibrary() {
  // Emptying first matters because filling never replaces an entry; afterwards only the object's
  // own clips remain, and those registered by scenes are gone.
  soundLibrary.clear();
  musicLibrary.clear();
  FillLibraries();
}
