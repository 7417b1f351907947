// SoundSystems, SoundHelper and SoundRegister over the recording audio backend: which clips the
// game asks to hear, on which source, at which volume and mute state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundHelper.h"
#include "core/SoundRegister.h"
#include "core/SoundSystems.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestClips.h"

namespace {

using engine::AudioRequestKind;
using Sound = Enums::SoundIndex;
using Music = Enums::MusicIndex;

constexpr float kFrame = 1.0f / 60.0f;

// The name is what the tests compare, since the recorder reports clips by name. Tracks get 5
// seconds so that they outlast the steps a test takes.
engine::AudioClipRef Clip(std::string name, double seconds = 0.2) {
  return testing_support::SineClip(std::move(name), seconds);
}

// Holds the recorder, the engine and three clips that the tests share. SetUp installs the recorder
// before a test body creates its first source. TearDown takes it out while the engine still
// exists; afterwards the members go in reverse order, so the engine is destroyed before the
// fixture gives up its hold on the recorder.
class SoundSystemsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AudioBackend::Install(recorder); }
  void TearDown() override { engine::AudioBackend::Install(nullptr); }

  // The scene fills the items before the component wakes, as the first scene does.
  SoundSystems& Create(std::vector<SoundItems> sounds, std::vector<MusicItems> music) {
    eng.BeginCreation();
    SoundSystems& system = eng.CreateObject("SoundSystems").AddComponent<SoundSystems>();
    system.soundItems = std::move(sounds);
    system.musicItems = std::move(music);
    eng.EndCreation();
    return system;
  }
  // One sound and two tracks. Music::LoseMusic is left without a clip, which lets a test ask for a
  // track that cannot be found.
  SoundSystems& CreateWithTracks() {
    return Create({{Sound::Draw, draw}}, {{Music::Background_I, background}, {Music::WinMusic, win}});
  }

  void StepSeconds(double seconds) {
    // Rounding matters because kFrame is a float slightly above 1/60: 0.2 / kFrame comes out just
    // under 12, and cutting it off would run 11 frames instead of 12.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) eng.Iterate(kFrame);
  }
  // Clip names of one kind of request, in the order the recorder returns them, so a comparison
  // covers both the number of requests and their sequence.
  std::vector<std::string> Clips(AudioRequestKind kind) const {
    std::vector<std::string> names;
    for (const auto& request : recorder->RequestsOf(kind)) names.push_back(request.clip);
    return names;
  }
  // A source without a clip gives an empty name, so a failed expectation prints a difference
  // instead of dereferencing null.
  static std::string ClipName(const engine::AudioSource& source) { return source.clip ? source.clip->name : ""; }

  std::shared_ptr<engine::RecordingAudioBackend> recorder = std::make_shared<engine::RecordingAudioBackend>();
  engine::Engine eng;
  engine::AudioClipRef draw = Clip("Draw");
  engine::AudioClipRef background = Clip("Background_I", 5.0);
  engine::AudioClipRef win = Clip("WinMusic", 5.0);
};

TEST_F(SoundSystemsTest, FirstClipOfferedForAnIndexIsTheOneThatPlays) {
  // Draw is offered three times, twice here and once through RegisterSound, and the first clip
  // holds the index. Press starts with a null clip, so the index is still free when RegisterSound
  // offers a real one.
  SoundSystems& system = Create({{Sound::Draw, draw}, {Sound::Draw, Clip("LaterDraw")}, {Sound::Press, nullptr}}, {});
  system.RegisterSound(Sound::Draw, Clip("RegisteredDraw"));
  system.RegisterSound(Sound::Press, Clip("Press"));

  system.PlaySound(Sound::Draw);
  system.PlaySound(Sound::Press);
  system.PlaySound(Sound::Error);

  EXPECT_EQ(Clips(AudioRequestKind::OneShot), (std::vector<std::string>{"Draw", "Press"}))
      << "a missing clip does not hold its index, and an index without a clip plays nothing";
  EXPECT_EQ(system.TryGetAudioClip(ToInt(Sound::Error)), nullptr);

  // The clip argument is null and not the clip held, yet the index is freed: for this call the
  // index alone decides.
  system.RemoveSound(Sound::Draw, nullptr);
  system.RegisterSound(Sound::Draw, Clip("NewDraw"));
  system.PlaySound(Sound::Draw);
  EXPECT_EQ(Clips(AudioRequestKind::OneShot).back(), "NewDraw") << "a removed index takes the next clip offered";
}

TEST_F(SoundSystemsTest, StoredSwitchesAreAppliedAtCreation) {
  struct Case {
    int countMusic, countSound;
    bool musicMuted;
    float musicVolumeAtOnce;
    bool soundMuted;
    float soundVolume;
  };
  const Case cases[] = {
      {0, 0, false, 1.0f, false, 1.0f},  // on: the music fades from the source's level to 0.7
      {1, 1, true, 0.0f, true, 0.0f},    // off: silenced at once
      {3, 0, true, 0.0f, false, 1.0f},   // any non-zero value is off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "countMusic " << c.countMusic << ", countSound " << c.countSound);
    // The switches must be stored before the system is created, because this test makes no later
    // call that would apply them.
    eng.settings().SetInt("countMusic", c.countMusic);
    eng.settings().SetInt("countSound", c.countSound);
    SoundSystems& system = CreateWithTracks();
    ASSERT_TRUE(system.MusicPlayer && system.SoundPlayer);
    EXPECT_NE(system.MusicPlayer.Get(), system.SoundPlayer.Get());
    EXPECT_FALSE(system.MusicPlayer->loop());
    EXPECT_EQ(system.MusicPlayer->mute(), c.musicMuted);
    // Read before a frame has run. With music on, the fade has not moved yet and the source is
    // still at its starting 1.0; with music off, the volume is already 0.
    EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), c.musicVolumeAtOnce);
    EXPECT_EQ(system.SoundPlayer->mute(), c.soundMuted);
    EXPECT_FLOAT_EQ(system.SoundPlayer->volume(), c.soundVolume);
    StepSeconds(0.5);
    // Thirty frames are enough for the fade to reach 0.7. The muted cases must still be at 0,
    // which shows that no fade was started for them.
    EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), c.musicMuted ? 0.0f : 0.7f);
    // Removes this system and runs a frame before the next case, which needs a new system that
    // reads its own pair of switches.
    eng.Destroy(system.gameObject());
    eng.Iterate(kFrame);
  }
}

// Mute and volume are separate states of the source. A track change raises the volume to 0.7 even
// with the music switched off, and mute alone keeps it silent.
TEST_F(SoundSystemsTest, MusicSwitchedOffAtStartStaysInaudibleWhileItsVolumeRises) {
  eng.settings().SetInt("countMusic", 1);
  SoundSystems& system = CreateWithTracks();
  system.PlayerMusic(Music::Background_I, true, true);
  StepSeconds(0.8);

  EXPECT_EQ(ClipName(*system.MusicPlayer), "Background_I");
  EXPECT_TRUE(system.MusicPlayer->isPlaying());
  EXPECT_TRUE(system.MusicPlayer->loop());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f);
  EXPECT_TRUE(system.MusicPlayer->mute());
  // Guards the next line, since back() on an empty list is undefined.
  ASSERT_FALSE(recorder->RequestsOf(AudioRequestKind::Play).empty());
  EXPECT_TRUE(recorder->RequestsOf(AudioRequestKind::Play).back().mute);

  // The test does not set countMusic back to 0 first, yet the call unmutes the source.
  system.EnableMusic(false);
  EXPECT_FALSE(system.MusicPlayer->mute());
}

TEST_F(SoundSystemsTest, MusicChangeFadesDownSwitchesAndFadesUp) {
  SoundSystems& system = CreateWithTracks();
  // Lets the fade begun at creation settle at 0.7, so the change below starts from a known level.
  StepSeconds(0.5);
  system.PlayerMusic(Music::Background_I, true, true);

  // Twelve frames land inside the fade-out, so the volume lies strictly between 0 and 0.7. After
  // 24 frames the clip has been switched and is playing, and after 48 the volume is back at 0.7.
  StepSeconds(0.2);
  EXPECT_GT(system.MusicPlayer->volume(), 0.0f);
  EXPECT_LT(system.MusicPlayer->volume(), 0.7f);
  EXPECT_FALSE(system.MusicPlayer->isPlaying()) << "the track starts once the fade-out ends";
  StepSeconds(0.2);
  EXPECT_EQ(ClipName(*system.MusicPlayer), "Background_I");
  EXPECT_TRUE(system.MusicPlayer->isPlaying());
  EXPECT_TRUE(system.MusicPlayer->loop());
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f);
  // A finished change leaves no tween behind that could still move the volume.
  EXPECT_EQ(eng.tweens.Count(), 0);
}

TEST_F(SoundSystemsTest, MusicChangeDuringAChangeFinishesTheFirstOneAtOnce) {
  SoundSystems& system = CreateWithTracks();
  StepSeconds(0.5);
  system.PlayerMusic(Music::Background_I, true, true);
  StepSeconds(0.2);

  // The second request arrives 12 frames into the first. It first carries that change to its end
  // within the call: Background_I is started, loop is set and the volume jumps to 0.7. Its own
  // fade-out then begins from there, which is why WinMusic is not among the requests yet.
  system.PlayerMusic(Music::WinMusic, false, true);
  EXPECT_EQ(Clips(AudioRequestKind::Play), (std::vector<std::string>{"Background_I"}));
  EXPECT_TRUE(system.MusicPlayer->loop());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f) << "the first change ran to its end, fade-in included";

  // At 24 frames the fade-out has just reached 0 and WinMusic takes over with its own loop value.
  // Another 24 frames bring the volume back up.
  StepSeconds(0.4);
  EXPECT_EQ(Clips(AudioRequestKind::Play), (std::vector<std::string>{"Background_I", "WinMusic"}));
  EXPECT_FALSE(system.MusicPlayer->loop());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.0f);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f);
}

TEST_F(SoundSystemsTest, WithoutResetTheRunningTrackGoesOn) {
  SoundSystems& system = CreateWithTracks();
  system.PlayerMusic(Music::Background_I, true, true);
  StepSeconds(1.0);
  // Drops the request that started Background_I, so the check for an empty list below sees just
  // what follows.
  recorder->ClearRequests();

  system.PlayerMusic(Music::Background_I, true, false);
  system.PlayerMusic(Music::LoseMusic, true, false);
  EXPECT_EQ(eng.tweens.Count(), 0) << "same track or no track: nothing fades";

  // The last argument is now true, so the fade runs although LoseMusic has no clip. At the
  // switching point nothing is replaced, and Background_I keeps its place on the source.
  system.PlayerMusic(Music::LoseMusic, false, true);
  StepSeconds(0.8);
  EXPECT_TRUE(Clips(AudioRequestKind::Play).empty()) << "a track without a clip starts nothing";
  EXPECT_EQ(ClipName(*system.MusicPlayer), "Background_I");
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f) << "but the volume still went down and up";
}

TEST_F(SoundSystemsTest, MusicToggleDuringAChangeStillSwitchesTheTrack) {
  SoundSystems& system = CreateWithTracks();
  system.PlayerMusic(Music::Background_I, true, true);
  StepSeconds(1.0);
  system.PlayerMusic(Music::WinMusic, false, true);
  StepSeconds(0.2);

  eng.settings().SetInt("countMusic", 1);
  // Switching the music off 12 frames into a change does not lose the requested track. The clip is
  // switched to WinMusic within the call, the source is muted at volume 0, and the fade-in is
  // dropped. With false as argument this takes effect without a frame in between.
  system.DisableMusic(false);
  EXPECT_EQ(ClipName(*system.MusicPlayer), "WinMusic");
  EXPECT_TRUE(system.MusicPlayer->mute());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.0f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.0f) << "the cut change does not fade back in";

  eng.settings().SetInt("countMusic", 0);
  system.EnableMusic(false);
  EXPECT_FALSE(system.MusicPlayer->mute());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f);
  // WinMusic was requested once, at the switch. Enabling the music again just unmutes and restores
  // the volume; it does not start the track a second time.
  EXPECT_EQ(Clips(AudioRequestKind::Play), (std::vector<std::string>{"Background_I", "WinMusic"}));
}

// Covers three moments at which a helper can learn of the switch: while active, when DisableSound
// tells it; on being activated again, for one that was hidden; and in Init, for one created later,
// whose source does not exist before that call.
TEST_F(SoundSystemsTest, SoundSwitchReachesEveryActiveHelperAndALaterOneMutesItself) {
  SoundSystems& system = CreateWithTracks();
  SoundHelper& shown = eng.CreateObject("Shown").AddComponent<SoundHelper>();
  shown.Init(Sound::Draw, true, 0.5f);
  engine::GameObject& hiddenObject = eng.CreateObject("Hidden");
  SoundHelper& hidden = hiddenObject.AddComponent<SoundHelper>();
  hidden.Init(Sound::Draw, false, 1.0f);
  hiddenObject.SetActive(false);
  ASSERT_TRUE(shown.soundPlayer);
  EXPECT_EQ(ClipName(*shown.soundPlayer), "Draw");
  EXPECT_FALSE(shown.soundPlayer->mute());

  // The test stores the switch itself before calling DisableSound, so the stored value and the
  // running system agree when a helper wakes afterwards.
  eng.settings().SetInt("countSound", 1);
  system.DisableSound(false);
  EXPECT_TRUE(system.SoundPlayer->mute());
  EXPECT_FLOAT_EQ(system.SoundPlayer->volume(), 0.0f);
  EXPECT_TRUE(shown.soundPlayer->mute());
  EXPECT_FALSE(hidden.soundPlayer->mute()) << "only active helpers are told";

  hiddenObject.SetActive(true);
  EXPECT_TRUE(hidden.soundPlayer->mute());
  SoundHelper& late = eng.CreateObject("Late").AddComponent<SoundHelper>();
  late.Init(Sound::Draw, false, 1.0f);
  EXPECT_TRUE(late.soundPlayer->mute()) << "a source made after the enable step honours the switch too";

  eng.settings().SetInt("countSound", 0);
  system.EnableSound(false);
  EXPECT_FALSE(shown.soundPlayer->mute());
  // This helper was activated again above, so EnableSound reaches it this time.
  EXPECT_FALSE(hidden.soundPlayer->mute());
  EXPECT_FLOAT_EQ(system.SoundPlayer->volume(), 1.0f);
}

TEST_F(SoundSystemsTest, HelperPlaysOnceAndChangesItsPitch) {
  // Five seconds outlast the 1.25 seconds stepped below, even at pitch 2, so StopSound still finds
  // a sounding clip.
  Create({{Sound::Draw, Clip("Draw", 5.0)}}, {});
  SoundHelper& helper = eng.CreateObject("Helper").AddComponent<SoundHelper>();
  EXPECT_FLOAT_EQ(helper.GetPitch(), 1.0f);
  // Before Init there is no source: GetPitch answers 1, and the pitch change and the play request
  // pass without effect.
  helper.UpdatePitch(2.0f, false, 0.0f, nullptr);
  helper.PlaySound();
  EXPECT_FALSE(helper.soundPlayer) << "without a source nothing happens";

  helper.Init(Sound::Draw, true, 0.5f);
  EXPECT_FALSE(helper.soundPlayer->isPlaying());
  helper.PlaySound();
  helper.PlaySound();
  EXPECT_EQ(Clips(AudioRequestKind::Play).size(), 1u) << "a sounding source is not restarted";

  int completed = 0;
  helper.UpdatePitch(2.0f, true, 0.5f, [&] { ++completed; });
  StepSeconds(0.25);
  // Replaces the fade halfway through, after 15 of its 30 frames. Neither callback runs: the first
  // belongs to a fade that was killed, the second to a change made without a fade.
  helper.UpdatePitch(0.5f, false, 0.0f, [&] { ++completed; });
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(helper.GetPitch(), 0.5f) << "the running pitch fade was killed";
  EXPECT_EQ(completed, 0);
  // A fade that runs its full 0.5 seconds does report its end, and does so once.
  helper.UpdatePitch(1.5f, true, 0.5f, [&] { ++completed; });
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(helper.GetPitch(), 1.5f);
  EXPECT_EQ(completed, 1);

  helper.StopSound();
  EXPECT_FALSE(helper.soundPlayer->isPlaying());
}

// Runs the same steps with and without automatic clearing. The register offers Draw, which the
// library already holds, and Press and WinMusic, which it lacks. Deactivating the object takes all
// three indexes out in the first pass and leaves them in the second.
TEST_F(SoundSystemsTest, RegisterAddsWhileEnabledAndAutomaticClearTakesItsIndexesOut) {
  for (bool IsAutomaticClear : {true, false}) {
    SCOPED_TRACE(IsAutomaticClear ? "automatic clear" : "no automatic clear");
    SoundSystems& system = Create({{Sound::Draw, draw}}, {{Music::Background_I, background}});
    system.PlayerMusic(Music::Background_I, true, true);
    StepSeconds(1.0);

    eng.BeginCreation();
    engine::GameObject& object = eng.CreateObject("Register");
    SoundRegister& reg = object.AddComponent<SoundRegister>();
    reg.soundItems = {{Sound::Draw, Clip("SceneDraw")}, {Sound::Press, Clip("ScenePress")}};
    reg.musicItems = {{Music::WinMusic, win}};
    // The flag and the items are set before EndCreation, so they are in place when the component
    // wakes and registers.
    reg.IsAutomaticClear = IsAutomaticClear;
    eng.EndCreation();
    EXPECT_EQ(system.TryGetAudioClip(ToInt(Sound::Draw))->name, "Draw") << "the earlier clip stays";
    ASSERT_TRUE(system.TryGetAudioClip(ToInt(Sound::Press)));
    ASSERT_TRUE(system.musicLibrary.contains(ToInt(Music::WinMusic)));

    // Puts the register's own track on the source, so the deactivation below has to deal with a
    // track that is playing.
    system.PlayerMusic(Music::WinMusic, false, true);
    StepSeconds(1.0);
    ASSERT_EQ(ClipName(*system.MusicPlayer), "WinMusic");
    object.SetActive(false);

    EXPECT_EQ(system.TryGetAudioClip(ToInt(Sound::Draw)) == nullptr, IsAutomaticClear)
        << "its index goes even though the library held an earlier clip";
    EXPECT_EQ(system.TryGetAudioClip(ToInt(Sound::Press)) == nullptr, IsAutomaticClear);
    EXPECT_EQ(system.musicLibrary.contains(ToInt(Music::WinMusic)), !IsAutomaticClear);
    // The stop comes at the end of a fade, so the source is checked after 24 frames and not
    // straight after the deactivation.
    StepSeconds(0.4);
    EXPECT_EQ(system.MusicPlayer->isPlaying(), !IsAutomaticClear) << "its own track stops after a fade-out";

    eng.Destroy(object);
    eng.Destroy(system.gameObject());
    eng.Iterate(kFrame);
  }
}

TEST_F(SoundSystemsTest, RemovingAnotherTrackLeavesTheMusicPlaying) {
  SoundSystems& system = CreateWithTracks();
  system.PlayerMusic(Music::Background_I, true, true);
  StepSeconds(1.0);
  system.RemoveMusic(Music::WinMusic, win);
  // Half a second is longer than the fade-out before a stop, so a wrongly started one would show
  // here.
  StepSeconds(0.5);
  EXPECT_TRUE(system.MusicPlayer->isPlaying());
  EXPECT_FLOAT_EQ(system.MusicPlayer->volume(), 0.7f);

  // This is a new clip object, not the one in the library. Its equal name is enough to stop the
  // track.
  system.RemoveMusic(Music::Background_I, Clip("Background_I"));
  StepSeconds(0.4);
  EXPECT_FALSE(system.MusicPlayer->isPlaying()) << "a clip of the same name counts as the playing track";
}

}  // namespace
