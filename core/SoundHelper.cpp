/*
 * Wraps one audio source for its object: Init builds or retunes the source and leaves it stopped,
 * PlaySound and StopSound run it, and each enable reads the stored switch into its mute flag
 * again.
 */
#include "core/SoundHelper.h"

#include "core/SoundSystems.h"
#include "engine/Engine.h"

void SoundHelper::OnEnable() { UpdateStatusSound(); }

void SoundHelper::UpdateStatusSound() {
  if (!soundPlayer) return;
  soundPlayer->SetMute(GetEngine().settings().GetInt("countSound", 0) != 0);
}

void SoundHelper::Init(Enums::SoundIndex soundIndex, bool IsLoop, float volume) {
  if (!soundPlayer) soundPlayer = gameObject().AddComponent<engine::AudioSource>();
  soundPlayer->playOnAwake = false;
  soundPlayer->SetLoop(IsLoop);
  soundPlayer->SetVolume(volume);
  soundPlayer->Stop();
  // Without a live sound system or a clip for the index, the source keeps the clip it had.
  if (auto sounds = SoundSystems::Instance()) {
    if (engine::AudioClipRef clip = sounds->TryGetAudioClip(ToInt(soundIndex))) soundPlayer->clip = clip;
  }
  // A source made after the enable step would otherwise sound with sound switched off.
  UpdateStatusSound();
}

void SoundHelper::PlaySound() {
  // A call while the clip still sounds is ignored, so it is not restarted.
  if (!soundPlayer || !soundPlayer->clip || soundPlayer->isPlaying()) return;
  soundPlayer->Play();
}

void SoundHelper::StopSound() {
  if (soundPlayer) soundPlayer->Stop();
}

void SoundHelper::UpdatePitch(float value, bool IsUseAnimation, float time, std::function<void()> OnUpdateCompleted) {
  if (!soundPlayer) return;
  engine::TweenManager& tweens = GetEngine().tweens;
  // Ends a running pitch fade without completing it, so its callback does not fire and two fades
  // cannot fight over the pitch.
  tweens.KillKind(*soundPlayer, "pitch", false);
  if (!IsUseAnimation) {
    soundPlayer->SetPitch(value);
    return;
  }
  engine::TweenBuilder fade = engine::TweenPitch(tweens, *soundPlayer, value, time);
  if (OnUpdateCompleted) fade.OnComplete(std::move(OnUpdateCompleted));
}

float SoundHelper::GetPitch() const { return soundPlayer ? soundPlayer->pitch() : 1.0f; }
