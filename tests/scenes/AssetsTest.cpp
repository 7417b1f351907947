// Assets in a running game: the music and the effects reach the audio backend whole, with the
// very samples a clip made on the spot has, however early start-up asks for them; the pictures
// the scenes take are the ones the library hands out to everyone else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SoundSystems.h"
#include "engine/AudioBackend.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/Assets.h"
#include "scenes/audio/SoundLibrary.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

engine::RecordingAudioBackend& Recorder() {
  return dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioBackend::Current());
}

// The clip of the first live voice the backend was asked to play under that name.
engine::AudioClipRef PlayedClip(engine::AudioRequestKind kind, const std::string& name) {
  for (const engine::AudioRequest& request : Recorder().RequestsOf(kind)) {
    if (request.clip != name) continue;
    if (const engine::RecordedVoice* voice = Recorder().Voice(request.voice)) return voice->clip;
  }
  return nullptr;
}

// Made here and now, on this thread: what every other way of making a clip has to match.
const scenes::SoundLibrary& MadeAtOnce() {
  static const std::shared_ptr<scenes::SoundLibrary> library = scenes::SoundLibrary::Synthesize();
  return *library;
}

TEST(Assets, TheTitlesLoopIsWholeWhenStartUpPlaysIt) {
  GameHarness game;
  Recorder().ClearRequests();
  // Start-up fades the silence out before the loop comes in.
  game.Step(1.0f);
  const engine::AudioClipRef played = PlayedClip(engine::AudioRequestKind::Play, "Background_I");
  ASSERT_NE(played, nullptr) << "the title's loop never started";
  ASSERT_FALSE(played->samples.empty()) << "the backend got the loop before its samples";
  EXPECT_GT(played->Seconds(), 16.0);
  EXPECT_EQ(played->samples, MadeAtOnce().Music(1)->samples);
}

TEST(Assets, EveryHandedOverClipPlaysTheSamplesOfOneMadeAtOnce) {
  GameHarness game;
  const engine::Ref<SoundSystems> sounds = SoundSystems::Instance();
  ASSERT_TRUE(sounds);
  for (int index = 1; index <= scenes::SoundLibrary::kSoundCount; ++index) {
    SCOPED_TRACE(scenes::SoundLibrary::SoundName(index));
    Recorder().ClearRequests();
    sounds->PlaySound(static_cast<Enums::SoundIndex>(index));
    const engine::AudioClipRef played =
        PlayedClip(engine::AudioRequestKind::OneShot, scenes::SoundLibrary::SoundName(index));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->samples, MadeAtOnce().Sound(index)->samples);
  }
  for (const Enums::MusicIndex track : {Enums::MusicIndex::Background_II, Enums::MusicIndex::Background_III,
                                        Enums::MusicIndex::WinMusic, Enums::MusicIndex::LoseMusic}) {
    const int index = ToInt(track);
    SCOPED_TRACE(scenes::SoundLibrary::MusicName(index));
    Recorder().ClearRequests();
    sounds->PlayerMusic(track, false, true);
    game.Step(0.5f);
    const engine::AudioClipRef played =
        PlayedClip(engine::AudioRequestKind::Play, scenes::SoundLibrary::MusicName(index));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->samples, MadeAtOnce().Music(index)->samples);
  }
}

// Notes how many samples each clip had at the moment a source asked for it to be played.
class WholenessProbe final : public engine::AudioBackend {
 public:
  std::vector<size_t> samplesAtPlay;

  engine::VoiceId Play(const engine::AudioClipRef& clip, engine::VoiceKind kind,
                       const engine::VoiceSettings& settings) override {
    samplesAtPlay.push_back(clip->samples.size());
    return inner_.Play(clip, kind, settings);
  }
  void Update(engine::VoiceId voice, const engine::VoiceSettings& settings) override { inner_.Update(voice, settings); }
  void SetPaused(engine::VoiceId voice, bool paused) override { inner_.SetPaused(voice, paused); }
  void Stop(engine::VoiceId voice) override { inner_.Stop(voice); }
  bool IsPlaying(engine::VoiceId voice) const override { return inner_.IsPlaying(voice); }

 private:
  engine::RecordingAudioBackend inner_;
};

TEST(Assets, ASourceNeverHandsTheBackendAnUnmadeClip) {
  // A library of its own with no worker: nothing is made until the sources play.
  const auto library = scenes::SoundLibrary::Synthesize();
  const engine::AudioClipRef loop = library->MusicClip(1);
  const engine::AudioClipRef effect = library->SoundClip(3);
  ASSERT_TRUE(loop->samples.empty());
  ASSERT_TRUE(effect->samples.empty());
  auto probe = std::make_shared<WholenessProbe>();
  engine::AudioBackend::Install(probe);
  engine::Engine eng;
  engine::AudioSource* player = nullptr;
  eng.BootFirstScene(
      [&player](engine::Engine& e) { player = &e.CreateObject("Player").AddComponent<engine::AudioSource>(); },
      "Probe");
  player->clip = loop;
  player->Play();
  player->PlayOneShot(effect, 1.0f);
  engine::AudioBackend::Install(nullptr);
  ASSERT_EQ(probe->samplesAtPlay.size(), 2u);
  EXPECT_EQ(probe->samplesAtPlay[0], MadeAtOnce().Music(1)->samples.size());
  EXPECT_EQ(probe->samplesAtPlay[1], MadeAtOnce().Sound(3)->samples.size());
  EXPECT_EQ(loop->samples, MadeAtOnce().Music(1)->samples);
  EXPECT_EQ(effect->samples, MadeAtOnce().Sound(3)->samples);
}

TEST(Assets, ScenesShareTheLibrarysPictures) {
  const scenes::ArtLibrary& art = scenes::Assets::Art();
  for (const std::string& name : art.Names()) {
    SCOPED_TRACE(name);
    const engine::SpriteRef first = art.Get(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(art.Get(name), first) << "a picture is drawn once and then kept";
  }
}

}  // namespace
