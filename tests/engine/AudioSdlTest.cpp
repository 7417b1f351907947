// The SDL_mixer backend on SDL's dummy driver: device set-up, conversion of our clips, channel
// use and the way back to the recording backend. Nothing here listens to the output.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudio.h"
#include "support/TestClips.h"

namespace {

using engine::VoiceKind;
using engine::VoiceSettings;
using engine::sdl::SdlAudio;

// Plays generated sine clips through SdlAudio and checks the outcome by voice, by mixer channel
// and by converted chunk. Play returns a voice id, which Update, Stop, IsPlaying and ChannelOf
// take; from the channel number a test can ask SDL_mixer itself for the volume or the chunk in
// use. Chunk gives the converted form of a clip at a pitch and keeps it, so comparing pointers
// shows whether a conversion was shared. The fixture opens one device for each test and closes it
// afterwards, except in the last test, which swaps it for the installed one.
engine::AudioClipRef Sine(std::string name, double seconds, int rate, int channels) {
  return testing_support::SineClip(std::move(name), seconds, rate, channels, 330.0);
}

VoiceSettings Looping() {
  VoiceSettings settings;
  settings.loop = true;
  return settings;
}

class AudioSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio starts, so it has to be set before Open. The final 0
    // keeps a driver already named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card from the tests
    device = SdlAudio::Open();
    // A skip in SetUp leaves out the test body, but TearDown still runs, which is one reason it
    // checks the pointer.
    if (!device) GTEST_SKIP() << "no audio device, not even the dummy driver";
  }
  void TearDown() override {
    if (device) device->Close();
  }

  std::shared_ptr<SdlAudio> device;
  // Long enough that no voice ends on its own while a test runs.
  engine::AudioClipRef music = Sine("Background_I", 3.0, 44100, 2);
  // Neither rate nor channel count matches the music clip, so the tests also mix formats.
  engine::AudioClipRef tap = Sine("Tap", 2.0, 22050, 1);
};

TEST_F(AudioSdlTest, MusicTakesAReservedChannelAndOneShotsTheOthers) {
  const engine::VoiceId song = device->Play(music, VoiceKind::Source, Looping());
  const engine::VoiceId shot = device->Play(tap, VoiceKind::OneShot, {});
  ASSERT_NE(song, engine::kNoVoice);
  ASSERT_NE(shot, engine::kNoVoice);
  EXPECT_TRUE(device->IsPlaying(song));
  EXPECT_TRUE(device->IsPlaying(shot));
  // Channels below kReservedChannels are for sources such as music; one-shots get the numbers from
  // there up.
  EXPECT_LT(device->ChannelOf(song), SdlAudio::kReservedChannels);
  EXPECT_GE(device->ChannelOf(shot), SdlAudio::kReservedChannels);

  device->Stop(song);
  EXPECT_FALSE(device->IsPlaying(song));
  EXPECT_TRUE(device->IsPlaying(shot));
}

TEST_F(AudioSdlTest, VolumeAndMuteSetTheChannelLevel) {
  const engine::VoiceId song = device->Play(music, VoiceKind::Source, Looping());
  const int channel = device->ChannelOf(song);
  // SDL_mixer takes channel -1 to mean all channels, so a voice without a channel must be stopped
  // here before its number is used.
  ASSERT_GE(channel, 0);
  VoiceSettings settings = Looping();
  settings.volume = 0.5f;
  device->Update(song, settings);
  // A volume of -1 only asks for the level. Half of the mixer's maximum of 128 is 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  settings.mute = true;
  device->Update(song, settings);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  // Muting must not overwrite the volume: once unmuted, the channel returns to 64.
  settings.mute = false;
  device->Update(song, settings);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(AudioSdlTest, ClipsConvertOncePerClipAndPitch) {
  const engine::AudioClipRef half = Sine("Half", 0.5, 22050, 1);
  const Mix_Chunk* plain = device->Chunk(half, 1.0f);
  ASSERT_NE(plain, nullptr);
  // Length in bytes. Half a second at 44100 frames of two bytes each would be 44100 bytes, with
  // one percent allowed for rounding in the conversion.
  const double expected = 0.5 * device->DeviceFrequency() * device->BytesPerFrame();
  EXPECT_NEAR(plain->alen, expected, expected * 0.01);
  // A chunk has to end on a whole frame, or the last one would lack part of its samples.
  EXPECT_EQ(plain->alen % device->BytesPerFrame(), 0u);
  // Cut at the clip's own end, not in the silence the conversion needs past it.
  const auto* tail = reinterpret_cast<const int16_t*>(plain->abuf + plain->alen) - 200;
  // The last 200 samples cover about one and a half waves of a 330 Hz tone at 44100 Hz, so some of
  // them are loud wherever the wave happens to end. Trailing silence would fail.
  EXPECT_TRUE(std::any_of(tail, tail + 200, [](int16_t v) { return std::abs(v) > 1000; }));

  EXPECT_EQ(device->Chunk(half, 1.01f), plain);  // same pitch step
  const Mix_Chunk* fast = device->Chunk(half, 2.0f);
  ASSERT_NE(fast, nullptr);
  EXPECT_NEAR(fast->alen, expected / 2, expected * 0.01);
  // Three requests, two chunks: 1.0 and 1.01 share one, 2.0 has its own.
  EXPECT_EQ(device->CachedChunkCount(), 2);
}

// The game's clips are made in the device's format: they play from the one copy the clip holds,
// sample for sample, and a clip that is not (another rate, stereo, another pitch) is converted.
TEST_F(AudioSdlTest, AClipInTheDeviceFormatPlaysFromItsOwnSamples) {
  // The rest of the test depends on this format; with another one the clip below would be
  // converted and the pointers would differ.
  ASSERT_EQ(device->DeviceFrequency(), 44100);
  ASSERT_EQ(device->DeviceChannels(), 1);
  const engine::AudioClipRef own = Sine("Own", 0.5, 44100, 1);
  const Mix_Chunk* chunk = device->Chunk(own, 1.0f);
  ASSERT_NE(chunk, nullptr);
  // The chunk borrows the clip's buffer, so the samples must stay in place for as long as the
  // chunk is in use.
  EXPECT_EQ(static_cast<const void*>(chunk->abuf), static_cast<const void*>(own->samples.data()));
  ASSERT_EQ(chunk->alen, own->samples.size() * sizeof(int16_t));
  const auto* played = reinterpret_cast<const int16_t*>(chunk->abuf);
  EXPECT_TRUE(std::equal(own->samples.begin(), own->samples.end(), played));

  // Each pair differs from the device format in one respect only: rate, pitch or channel count.
  for (const auto& [clip, pitch] : {std::pair{Sine("Slow", 0.5, 22050, 1), 1.0f}, std::pair{own, 1.5f},
                                    std::pair{Sine("Wide", 0.5, 44100, 2), 1.0f}}) {
    SCOPED_TRACE(clip->name);
    const Mix_Chunk* converted = device->Chunk(clip, pitch);
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(static_cast<const void*>(converted->abuf), static_cast<const void*>(clip->samples.data()));
  }

  // The chunk holds the clip only while someone else does: a clip let go is not kept alive.
  {
    const engine::AudioClipRef gone = Sine("Gone", 0.2, 44100, 1);
    ASSERT_NE(device->Chunk(gone, 1.0f), nullptr);
  }
  // Making this chunk is also the occasion to drop entries whose clips are gone. Slow and Wide
  // ended with the loop and Gone with its block, which leaves own at 1.0, own at 1.5 and Next.
  ASSERT_NE(device->Chunk(Sine("Next", 0.2, 44100, 1), 1.0f), nullptr);
  // Left: the clip still held, at its two pitches, and the one just made.
  EXPECT_EQ(device->CachedChunkCount(), 3);
}

TEST_F(AudioSdlTest, PitchSetRightAfterTheStartSwapsTheChunk) {
  const engine::VoiceId song = device->Play(music, VoiceKind::Source, {});
  const int channel = device->ChannelOf(song);
  ASSERT_GE(channel, 0);
  ASSERT_EQ(Mix_GetChunk(channel), device->Chunk(music, 1.0f));
  VoiceSettings settings;
  settings.pitch = 1.5f;
  // The new pitch needs another chunk on the same channel, while the voice id the caller holds
  // must stay valid.
  device->Update(song, settings);
  EXPECT_EQ(Mix_GetChunk(channel), device->Chunk(music, 1.5f));
  EXPECT_TRUE(device->IsPlaying(song));
}

TEST_F(AudioSdlTest, UnplayableClipIsReportedOnceAndStaysSilent) {
  struct Case {
    const char* what;
    engine::AudioClipRef clip;
  };
  const std::vector<Case> cases = {
      {"four channels", Sine("Quad", 0.1, 22050, 4)},
      {"no samples", Sine("Empty", 0.0, 22050, 1)},
      {"no rate",
       [] {
         // Copying a good clip and clearing only its rate leaves the samples in place, so the
         // missing rate alone makes it unplayable.
         auto clip = std::make_shared<engine::AudioClip>(*Sine("Rateless", 0.1, 22050, 1));
         clip->sampleRate = 0;
         return engine::AudioClipRef(clip);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    EXPECT_EQ(device->Play(c.clip, VoiceKind::OneShot, {}), engine::kNoVoice);
    // The second attempt fails in the same way but must add no second warning, as the count below
    // shows.
    EXPECT_EQ(device->Play(c.clip, VoiceKind::OneShot, {}), engine::kNoVoice);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
  }
}

TEST_F(AudioSdlTest, ABurstOfOneShotsNeverTakesTheMusicChannels) {
  engine::LogCapture log;
  std::vector<engine::VoiceId> shots;
  // At two seconds a tap, none ends during the loop, so 64 of them use up the free channels and
  // the last gets no voice.
  for (int i = 0; i < 64; ++i) shots.push_back(device->Play(tap, VoiceKind::OneShot, {}));
  EXPECT_EQ(shots.back(), engine::kNoVoice);
  EXPECT_TRUE(log.Contains("busy", engine::LogLevel::Warning));
  for (engine::VoiceId shot : shots) {
    if (shot == engine::kNoVoice) continue;
    EXPECT_GE(device->ChannelOf(shot), SdlAudio::kReservedChannels);
  }

  // With the one-shot channels full, a source still finds a reserved one.
  const engine::VoiceId song = device->Play(music, VoiceKind::Source, Looping());
  ASSERT_NE(song, engine::kNoVoice);
  EXPECT_TRUE(device->IsPlaying(song));
}

TEST_F(AudioSdlTest, InstalledDevicePlaysSourcesUntilShutdown) {
  // Install opens a device of its own, so the fixture's is closed first; the reset leaves nothing
  // for TearDown to close.
  device->Close();
  device.reset();
  ASSERT_TRUE(SdlAudio::Install());
  ASSERT_NE(dynamic_cast<SdlAudio*>(&engine::Audio()), nullptr);
  {
    engine::Engine eng;
    engine::AudioSource* source = nullptr;
    eng.BootFirstScene(
        [&](engine::Engine& e) { source = &e.CreateObject("Music").AddComponent<engine::AudioSource>(); }, "Test");
    source->clip = music;
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(tap, 0.5f);
    source->SetPitch(1.5f);
    source->SetVolume(0.3f);
    eng.Iterate(1.0f / 60);
    EXPECT_TRUE(source->isPlaying());

    // Shut down while the source is playing. Its voice belonged to the closed device, so it must
    // read as not playing, and the Stop and Play that follow must work against the recording
    // backend.
    SdlAudio::Shutdown();

    EXPECT_NE(dynamic_cast<engine::RecordingAudioBackend*>(&engine::Audio()), nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    source->Play();  // goes on in silence, recorded
    EXPECT_TRUE(source->isPlaying());
  }
  // A second Shutdown with no device installed has to be harmless.
  SdlAudio::Shutdown();
  engine::AudioBackend::Install(nullptr);
}

}  // namespace
