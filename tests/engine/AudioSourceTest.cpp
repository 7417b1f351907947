// AudioSource over the recording backend: what the game's players ask of the device, and when
// their sounds end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/TestClips.h"

namespace {

using engine::AudioRequest;
using engine::AudioRequestKind;
using engine::AudioSource;
using engine::RecordingAudioBackend;

constexpr float kFrame = 1.0f / 60.0f;

engine::AudioClipRef Sine(std::string name, double seconds, int rate = 22050, int channels = 1) {
  return testing_support::SineClip(std::move(name), seconds, rate, channels, 440.0);
}

// One scene with a music player and a sound player on their own objects, and a fresh recording
// backend, so requests from other tests never show up here.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the scene boots, so the sources created there already find this recorder.
    engine::AudioBackend::Install(recorder);
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          musicObject = &e.CreateObject("Music");
          music = &musicObject->AddComponent<AudioSource>();
          soundObject = &e.CreateObject("Sound");
          sound = &soundObject->AddComponent<AudioSource>();
        },
        "Test");
  }
  // The backend is global to the process, so it has to be put back or later tests would go on
  // talking to this recorder.
  void TearDown() override { engine::AudioBackend::Install(nullptr); }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) eng.Iterate(kFrame);
  }
  // Rounds instead of cutting off: kFrame as a float is slightly more than a sixtieth, so 0.2 s
  // divides to just under 12 and a plain cast would give 11 frames.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

  std::vector<AudioRequest> Of(AudioRequestKind kind) const { return recorder->RequestsOf(kind); }

  // Declared ahead of eng because members are destroyed in reverse order: the engine and its
  // sources go while the recorder still exists.
  std::shared_ptr<RecordingAudioBackend> recorder = std::make_shared<RecordingAudioBackend>();
  engine::Engine eng;
  engine::GameObject* musicObject = nullptr;
  engine::GameObject* soundObject = nullptr;
  AudioSource* music = nullptr;
  AudioSource* sound = nullptr;
  // The timing tests below count on these lengths, 0.5 s for the track and 0.1 s for the click.
  engine::AudioClipRef track = Sine("Background_I", 0.5);
  engine::AudioClipRef click = Sine("Click", 0.1);
};

TEST_F(AudioSourceTest, MusicAndOneShotReachTheBackendWithTheirSettings) {
  music->clip = track;
  music->SetLoop(true);
  music->SetVolume(0.7f);
  music->Play();
  sound->SetVolume(0.5f);
  sound->PlayOneShot(click, 0.5f);

  const auto plays = Of(AudioRequestKind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Background_I");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
  const auto shots = Of(AudioRequestKind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "Click");
  EXPECT_FALSE(shots[0].loop);
  EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);  // source volume × the shot's own scale
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheClip) {
  sound->PlayOneShot(click);
  // No frame passes between the two shots, so both must be sounding at once, each with its own
  // voice.
  sound->PlayOneShot(click);
  const auto shots = Of(AudioRequestKind::OneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].voice, shots[1].voice);
  EXPECT_EQ(recorder->PlayingCount(), 2);
  EXPECT_TRUE(Of(AudioRequestKind::Stop).empty());

  music->clip = track;
  music->Play();
  // The second Play stops the voice of the first before taking a new one, hence two plays but a
  // single stop.
  music->Play();
  const auto plays = Of(AudioRequestKind::Play);
  ASSERT_EQ(plays.size(), 2u);
  const auto stops = Of(AudioRequestKind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].voice, plays[0].voice);
  // Two clicks and one track; a restart that left its old voice running would make it 4.
  EXPECT_EQ(recorder->PlayingCount(), 3);
}

TEST_F(AudioSourceTest, ChangesReachEveryVoiceAlreadyPlaying) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> change;
    // shotScale is the voice's own share of the source volume: 1 for the clip, 0.5 for the
    // one-shot. A volume of 0.4 should therefore arrive as 0.4 and 0.2.
    std::function<void(const AudioRequest&, float shotScale)> expect;
  };
  const std::vector<Case> cases = {
      {"mute", [](AudioSource& s) { s.SetMute(true); }, [](const AudioRequest& r, float) { EXPECT_TRUE(r.mute); }},
      {"volume", [](AudioSource& s) { s.SetVolume(0.4f); },
       [](const AudioRequest& r, float scale) { EXPECT_FLOAT_EQ(r.volume, 0.4f * scale); }},
      {"pitch", [](AudioSource& s) { s.SetPitch(1.5f); },
       [](const AudioRequest& r, float) { EXPECT_FLOAT_EQ(r.pitch, 1.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new source, so a mute or volume from an earlier case cannot carry over.
    AudioSource& source = soundObject->AddComponent<AudioSource>();
    source.clip = track;
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(click, 0.5f);
    // Drops the requests made by starting the voices, leaving just what the change itself sends.
    recorder->ClearRequests();

    c.change(source);

    const auto updates = Of(AudioRequestKind::Update);
    // One update for each voice, the looping clip first and the one-shot second. The loop flag
    // tells them apart and must not spread to the shot.
    ASSERT_EQ(updates.size(), 2u);
    c.expect(updates[0], 1.0f);
    EXPECT_TRUE(updates[0].loop);
    c.expect(updates[1], 0.5f);
    EXPECT_FALSE(updates[1].loop);
    eng.Destroy(source);
  }
}

TEST_F(AudioSourceTest, VolumeFadeEndsOnItsValueAndIsKilledByKind) {
  music->clip = track;
  music->SetLoop(true);
  music->Play();
  engine::TweenVolume(eng.tweens, *music, 0.0f, 0.4f);

  StepSeconds(0.2);
  EXPECT_GT(music->volume(), 0.0f);
  EXPECT_LT(music->volume(), 1.0f);
  // 0.45 s in all, just past the 0.4 s fade, so the value must be exactly the target and not
  // merely near it.
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Of(AudioRequestKind::Update).back().volume, 0.0f);
  EXPECT_TRUE(music->isPlaying());  // a fade to silence does not stop the track

  bool completed = false;
  engine::TweenVolume(eng.tweens, *music, 0.7f, 0.4f).OnComplete([&] { completed = true; });
  engine::TweenPitch(eng.tweens, *music, 2.0f, 0.4f);
  // One frame lets both tweens move off their start values, so the kills below catch them midway.
  Step(1);
  EXPECT_EQ(eng.tweens.KillKind(engine::TweenTarget(*music), "pitch"), 1);
  // The true makes the tween jump to its end value and report completion. The pitch kill above
  // goes without it, so pitch stays where it was, between 1 and 2. A result of 1 here also shows
  // that killing by one kind left the other alone.
  EXPECT_EQ(eng.tweens.KillKind(engine::TweenTarget(*music), "volume", true), 1);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
  EXPECT_GT(music->pitch(), 1.0f);
  EXPECT_LT(music->pitch(), 2.0f);
}

TEST_F(AudioSourceTest, SourceFallsSilentWhenDestroyedOrSwitchedOff) {
  struct Case {
    const char* what;
    std::function<void(engine::Engine&, engine::GameObject&, AudioSource&)> end;
  };
  const std::vector<Case> cases = {
      {"object destroyed", [](engine::Engine& e, engine::GameObject& o, AudioSource&) { e.Destroy(o); }},
      {"component destroyed", [](engine::Engine& e, engine::GameObject&, AudioSource& s) { e.Destroy(s); }},
      {"object switched off", [](engine::Engine&, engine::GameObject& o, AudioSource&) { o.SetActive(false); }},
      {"parent switched off", [](engine::Engine&, engine::GameObject& o,
                                 AudioSource&) { o.transform.parent()->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The holder exists for the case that switches off the parent; the other cases simply run
    // beneath it.
    engine::GameObject& parent = eng.CreateObject("Holder");
    engine::GameObject& object = eng.CreateObject("Player", &parent.transform);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = track;
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(click);
    // The voice ids are read now, because the source may be gone once the case has run.
    const engine::VoiceId musicVoice = Of(AudioRequestKind::Play).back().voice;
    const engine::VoiceId shotVoice = Of(AudioRequestKind::OneShot).back().voice;

    c.end(eng, object, source);

    // No frame is stepped after the ending, so the silence has to be immediate and not wait for
    // the next update.
    EXPECT_FALSE(recorder->IsPlaying(musicVoice));
    EXPECT_FALSE(recorder->IsPlaying(shotVoice));
    EXPECT_EQ(Of(AudioRequestKind::Stop).size(), 2u);
    eng.Destroy(parent);
    Step(1);
    // Clearing comes after the clean-up and its frame, so nothing sent there counts towards the
    // two stops expected in the next case.
    recorder->ClearRequests();
  }
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthWhileLoopingMusicGoesOn) {
  struct Case {
    const char* what;
    float pitch;
    float timeScale;
    // The two times bracket the expected end. At double pitch 0.5 s becomes 0.25 s, which lies
    // between 0.2 and 0.3.
    double stillPlayingAt;
    double endedBy;
  };
  // The clip lasts 0.5 s of real time; a doubled pitch plays it in half that.
  const std::vector<Case> cases = {
      {"as recorded", 1.0f, 1.0f, 0.45, 0.55},
      {"double speed", 2.0f, 1.0f, 0.2, 0.3},
      {"game time frozen", 1.0f, 0.0f, 0.45, 0.55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A time scale of 0 freezes the game but must not hold back sound, so that case has the same
    // limits as the first.
    eng.time.timeScale = c.timeScale;
    music->clip = track;
    music->SetLoop(true);
    music->Play();
    sound->SetPitch(c.pitch);
    sound->PlayOneShot(track);

    StepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(sound->isPlaying());
    StepSeconds(c.endedBy - c.stillPlayingAt);
    EXPECT_FALSE(sound->isPlaying());
    // Two more seconds are four passes of the 0.5 s track, enough to show that the loop really
    // repeats.
    StepSeconds(2.0);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
  }
}

TEST_F(AudioSourceTest, LoopSwitchedOffEndsAtTheEndOfThePassItIsIn) {
  music->clip = track;
  music->SetLoop(true);
  music->Play();
  StepSeconds(0.6);  // 0.1 s into the second pass

  music->SetLoop(false);
  // Now at 0.9 s, inside the second pass, which runs from 0.5 to 1.0. Comparing the whole playing
  // time with the clip length would have ended it as soon as looping went off.
  StepSeconds(0.3);
  EXPECT_TRUE(music->isPlaying());
  // At 1.1 s the pass is over and no third one may begin.
  StepSeconds(0.2);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PausedSoundHoldsItsPlace) {
  sound->PlayOneShot(track);
  StepSeconds(0.3);
  sound->Pause();
  EXPECT_FALSE(sound->isPlaying());
  // Longer than the whole clip, so a clock that kept running through the pause would have ended
  // the sound.
  StepSeconds(1.0);
  sound->UnPause();
  EXPECT_TRUE(sound->isPlaying());
  // Played time is 0.3 + 0.15 = 0.45 s, still short of 0.5; the next 0.1 s takes it to 0.55 and
  // past the end.
  StepSeconds(0.15);
  EXPECT_TRUE(sound->isPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_EQ(Of(AudioRequestKind::Pause).size(), 1u);
  EXPECT_EQ(Of(AudioRequestKind::Resume).size(), 1u);
}

TEST_F(AudioSourceTest, RefusedRequestsAreLoggedAndNothingPlays) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&, engine::GameObject&)> ask;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"play without clip", [](AudioSource& s, engine::GameObject&) { s.Play(); }, "without a clip"},
      {"one-shot without clip", [](AudioSource& s, engine::GameObject&) { s.PlayOneShot(nullptr); }, "without a clip"},
      {"play while off",
       [this](AudioSource& s, engine::GameObject& o) {
         // The clip is set first, so being switched off is the one reason left for the refusal.
         s.clip = track;
         o.SetActive(false);
         s.Play();
       },
       "disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& object = eng.CreateObject("Quiet");
    AudioSource& source = object.AddComponent<AudioSource>();
    engine::LogCapture log;
    c.ask(source, object);
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning));
    // The recorder is new for this test and no case may send it anything, so it needs no clearing
    // between cases.
    EXPECT_TRUE(recorder->Requests().empty());
    EXPECT_FALSE(source.isPlaying());
    eng.Destroy(object);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  engine::GameObject& object = eng.CreateObject("Ambience");
  // Switched off before the source is added, so that clip and playOnAwake are both set by the time
  // it is first enabled.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = track;
  source.playOnAwake = true;
  EXPECT_TRUE(recorder->Requests().empty());
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(Of(AudioRequestKind::Play).size(), 1u);
}

TEST_F(AudioSourceTest, SwappingTheBackendStopsVoicesLeftOnTheOldOne) {
  music->clip = track;
  music->SetLoop(true);
  music->Play();
  auto next = std::make_shared<RecordingAudioBackend>();
  // The looping voice still belongs to the old recorder at this point; the swap happens without
  // the source being told.
  engine::AudioBackend::Install(next);

  // Play has to release the old voice on the backend that gave it, then start on the current one.
  // Stopping it on the new backend would leave the old one playing.
  music->Play();

  EXPECT_EQ(recorder->PlayingCount(), 0);
  EXPECT_EQ(next->PlayingCount(), 1);
  EXPECT_TRUE(music->isPlaying());
  engine::AudioBackend::Install(nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&engine::Audio()), nullptr);
  // Here next is still alive, so the default backend cannot have been given the same address by
  // chance.
  EXPECT_NE(&engine::Audio(), next.get());
}

}  // namespace
