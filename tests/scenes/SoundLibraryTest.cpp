// Sound library: every clip exists, is audible without clipping, starts and ends without a
// click, the background loops join without a seam, and the synthesis is repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "scenes/audio/SoundLibrary.h"

namespace {

using scenes::SoundLibrary;

// A peak of 32767 therefore reads as 0 dB in PeakDb and every quieter peak as a negative number.
constexpr double kFullScale = 32767.0;

// The index is the one given to Sound and SoundName, which count from 1, and the name is what both
// the lookup and the clip itself must report.
struct SoundCase {
  int index;
  const char* name;
};

// The names are compared character for character with the library's, so a spelling changed on one
// side has to change on the other. A new sound is tested only once it has a row here.
constexpr SoundCase kSounds[] = {
    {1, "Draw"},
    {2, "Error"},
    {3, "Press"},
    {4, "Correct"},
    {5, "Completed"},
    {6, "FireworksExploseI"},
    {7, "FireowrksExploseII"},
    {8, "FireowrksExploseIII"},
    {9, "star1"},
    {10, "star2"},
    {11, "star3"},
    {12, "giftcoins"},
    {13, "giftitem"},
    {14, "getcoins"},
    {15, "button"},
};

// The loops flag decides how the ends of a track are judged: a looping one by the seam test, any
// other by the same edge limit as the sound effects. Both length limits are inclusive.
struct MusicCase {
  int index;
  const char* name;
  bool loops;
  double minSeconds;
  double maxSeconds;
};

constexpr MusicCase kMusic[] = {
    {1, "Background_I", true, 16.0, 32.0},   {2, "Background_II", true, 16.0, 32.0},
    {3, "Background_III", true, 16.0, 32.0}, {4, "WinMusic", false, 3.0, 5.0},
    {5, "LoseMusic", false, 2.0, 4.0},       {6, "StartMusic", false, 2.0, 4.0},
};

// Built once: the music is the slow part.
SoundLibrary& Library() {
  // A function-local static is made on the first call, and the tests of one process then share it.
  // They should only read its clips, since a change made by one test would reach the others.
  static const std::shared_ptr<SoundLibrary> library = [] {
    auto made = SoundLibrary::Synthesize();
    made->PrepareAllMusic();
    return made;
  }();
  return *library;
}

// Picks one channel out of interleaved samples. With two channels the order is left 0, right 0,
// left 1, right 1, so channel 1 takes the samples at 1, 3, 5 and so on. The channel must lie below
// clip.channels, and clip.channels must not be zero.
std::vector<int16_t> Channel(const engine::AudioClip& clip, int channel) {
  std::vector<int16_t> out;
  out.reserve(clip.samples.size() / static_cast<size_t>(clip.channels));
  for (size_t i = static_cast<size_t>(channel); i < clip.samples.size(); i += static_cast<size_t>(clip.channels)) {
    out.push_back(clip.samples[i]);
  }
  return out;
}

double PeakDb(const engine::AudioClip& clip) {
  int peak = 0;
  // The sample is widened to int because the absolute value of -32768 does not fit in int16_t.
  for (const int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The floor of 1 keeps the logarithm away from zero. A silent clip comes out at about -90.3 dB
  // and so fails the lower limits in the tests, while a peak of 16384 gives about -6 dB.
  return 20.0 * std::log10(std::max(peak, 1) / kFullScale);
}

// Largest sample among the first or last `frames` frames of every channel.
int EdgePeak(const engine::AudioClip& clip, int frames, bool atEnd) {
  // A frame is one sample for each channel, so the edges are measured in time and not in raw
  // samples.
  const int total = static_cast<int>(clip.samples.size()) / clip.channels;
  const int from = atEnd ? total - frames : 0;
  int peak = 0;
  // Both bounds are clamped, so a clip shorter than the requested edge is scanned whole. With 100
  // frames and an edge of 2 at the end, from is 98 and frames 98 and 99 are read.
  for (int f = std::max(0, from); f < std::min(total, from + frames); ++f) {
    for (int c = 0; c < clip.channels; ++c) {
      peak = std::max(peak, std::abs(static_cast<int>(clip.samples[static_cast<size_t>(f * clip.channels + c)])));
    }
  }
  return peak;
}

// Root mean square of a window. The caller must keep from + count within the samples and count
// above zero, as neither is checked here.
double Rms(const std::vector<int16_t>& samples, size_t from, size_t count) {
  double sum = 0.0;
  // The sum is a double because an int would overflow: 2205 samples of 10000 already add up to
  // 220,500,000,000.
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// A step that 99 of every 100 neighbouring samples in the channel do not exceed.
int TypicalLargeStep(const std::vector<int16_t>& samples) {
  // Needs at least two samples. With fewer there are no steps, and the iterator read at the end
  // would point at nothing.
  std::vector<int> steps;
  steps.reserve(samples.size());
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  // For 1000 steps this is index 990, so 990 of them are no larger than the result. Taking this
  // rank and not the maximum keeps a few sharp attacks from loosening the limit for the loop
  // point.
  auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
  // Only the element at this rank has to be in its sorted place, which is cheaper than sorting the
  // steps of a whole track.
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

constexpr int kClickFree = 330;  // 1 % of full scale

TEST(SoundLibrary, EverySoundIsAShortCleanAudibleClip) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(SoundLibrary::SoundName(c.index), c.name);
    const engine::AudioClipRef clip = Library().Sound(c.index);
    // The lines below dereference the clip. A failed ASSERT leaves the whole test, so the
    // remaining sounds are not checked either.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    ASSERT_GE(clip->channels, 1);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_LT(clip->Seconds(), 2.5);
    // Together with the next limit this allows peaks from 8231 to 29203.
    EXPECT_LT(PeakDb(*clip), -1.0) << "too close to clipping";
    EXPECT_GT(PeakDb(*clip), -12.0) << "too quiet to hear over the music";
    EXPECT_LT(EdgePeak(*clip, 2, false), kClickFree) << "clicks on start";
    EXPECT_LT(EdgePeak(*clip, 2, true), kClickFree) << "clicks on end";
  }
}

// The level window lies lower than that of the effects: between -15 and -6 dB the peak runs from
// 5827 to 16422. Channels are limited to mono or stereo.
TEST(SoundLibrary, EveryMusicTrackIsAQuietClipOfItsLength) {
  for (const MusicCase& c : kMusic) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(SoundLibrary::MusicName(c.index), c.name);
    const engine::AudioClipRef clip = Library().Music(c.index);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    ASSERT_GE(clip->channels, 1);
    ASSERT_LE(clip->channels, 2);
    // A remainder would mean a last frame with a channel missing.
    EXPECT_EQ(clip->samples.size() % static_cast<size_t>(clip->channels), 0u);
    EXPECT_GE(clip->Seconds(), c.minSeconds);
    EXPECT_LE(clip->Seconds(), c.maxSeconds);
    EXPECT_LT(PeakDb(*clip), -6.0) << "music should sit under the effects";
    EXPECT_GT(PeakDb(*clip), -15.0);
    // A looping track may begin and end in the middle of a sound, so a loud edge is no fault there
    // as long as the two ends fit together.
    if (!c.loops) {
      EXPECT_LT(EdgePeak(*clip, 2, false), kClickFree) << "clicks on start";
      EXPECT_LT(EdgePeak(*clip, 2, true), kClickFree) << "clicks on end";
    }
  }
}

TEST(SoundLibrary, BackgroundLoopsJoinWithoutASeam) {
  for (const MusicCase& c : kMusic) {
    if (!c.loops) continue;
    SCOPED_TRACE(c.name);
    const engine::AudioClipRef clip = Library().Music(c.index);
    ASSERT_NE(clip, nullptr);
    // At 44100 samples a second this is 2205 samples of one channel.
    const size_t window = static_cast<size_t>(clip->sampleRate / 20);  // 50 ms
    for (int channel = 0; channel < clip->channels; ++channel) {
      SCOPED_TRACE(channel);
      const std::vector<int16_t> samples = Channel(*clip, channel);
      // More than two windows keeps the head and tail from overlapping, and it also gives
      // TypicalLargeStep the samples it needs.
      ASSERT_GT(samples.size(), 2 * window);
      // On wrapping, the last sample is followed by the first, so their difference is the step
      // heard at the join. It is measured against the track's own steps, because a bright track
      // hides a larger step than a soft one.
      const int jump = std::abs(samples.front() - samples.back());
      EXPECT_LE(jump, TypicalLargeStep(samples)) << "the loop point clicks";
      const double head = Rms(samples, 0, window);
      const double tail = Rms(samples, samples.size() - window, window);
      EXPECT_GT(head, 0.0);
      EXPECT_GT(tail, 0.0) << "the loop falls silent before it wraps";
      // The inner floor of 1 prevents a division by zero when one end is silent. A head of 1200
      // and a tail of 700 give 1.71 and pass; a ratio of 2 is about 6 dB and fails.
      EXPECT_LT(std::max(head, tail) / std::max(std::min(head, tail), 1.0), 2.0)
          << "level jumps at the loop point: head " << head << ", tail " << tail;
    }
  }
}

TEST(SoundLibrary, OutOfRangeIndexGivesNoClipAndAWarning) {
  SoundLibrary& library = Library();
  for (const int index : {0, -1, SoundLibrary::kSoundCount + 1}) {
    SCOPED_TRACE(index);
    // A new capture for each index means that a warning logged for an earlier index cannot satisfy
    // this one.
    engine::LogCapture log;
    EXPECT_EQ(library.Sound(index), nullptr);
    EXPECT_TRUE(log.Contains("sound effect with index " + std::to_string(index), engine::LogLevel::Warning));
  }
  for (const int index : {0, -3, SoundLibrary::kMusicCount + 1}) {
    SCOPED_TRACE(index);
    engine::LogCapture log;
    EXPECT_EQ(library.Music(index), nullptr);
    EXPECT_TRUE(log.Contains("music track with index " + std::to_string(index), engine::LogLevel::Warning));
  }
  // Index 0 has a name of its own although Sound(0) gives no clip.
  EXPECT_STREQ(SoundLibrary::SoundName(0), "None");
  EXPECT_STREQ(SoundLibrary::SoundName(SoundLibrary::kSoundCount + 1), "");
  EXPECT_STREQ(SoundLibrary::MusicName(-1), "");
}

TEST(SoundLibrary, MusicIsMadeOnceAndKept) {
  // A library of its own is needed, because the shared one has all its music prepared already and
  // could not show a first request.
  const auto library = SoundLibrary::Synthesize();
  const engine::AudioClipRef first = library->Music(1);
  EXPECT_EQ(library->Music(1), first);
  library->PrepareAllMusic();
  // Preparing everything must leave a finished track in place, since callers may already hold a
  // reference to it.
  EXPECT_EQ(library->Music(1), first);
}

TEST(SoundLibrary, TwoLibrariesGiveTheSameSamples) {
  const auto fresh = SoundLibrary::Synthesize();
  fresh->PrepareAllMusic();
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    // The comparison is exact, so synthesis that depended on a clock, an unseeded random source or
    // the order in which clips are made would fail here.
    EXPECT_EQ(fresh->Sound(c.index)->samples, Library().Sound(c.index)->samples);
  }
  for (const MusicCase& c : kMusic) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fresh->Music(c.index)->samples, Library().Music(c.index)->samples);
  }
}

TEST(SoundLibrary, ClipsAreHandedOverBeforeTheyAreMade) {
  const auto library = SoundLibrary::Synthesize();
  for (const MusicCase& c : kMusic) {
    SCOPED_TRACE(c.name);
    const engine::AudioClipRef clip = library->MusicClip(c.index);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    // Samples are read directly because reading them does not make the clip, whereas Seconds()
    // does.
    EXPECT_TRUE(clip->samples.empty()) << "nothing is synthesised before somebody needs it";
  }
}

TEST(SoundLibrary, AClipMadeOnFirstUseHasTheSamplesOfOneMadeAtOnce) {
  const auto library = SoundLibrary::Synthesize();
  const engine::AudioClipRef handed = library->MusicClip(4);
  // Ready fills the very object that was handed out, so a holder does not have to ask the library
  // again.
  handed->Ready();
  EXPECT_EQ(handed->samples, Library().Music(4)->samples);
  EXPECT_EQ(library->Music(4), handed) << "made once, then kept";
  const engine::AudioClipRef effect = library->SoundClip(15);
  // This has to come before the samples are compared: nothing else in this test makes the effect.
  EXPECT_GT(effect->Seconds(), 0.0) << "asking for the length makes the clip";
  EXPECT_EQ(effect->samples, Library().Sound(15)->samples);
}

TEST(SoundLibrary, TheWorkerMakesEveryClipAsAtOnce) {
  const auto library = SoundLibrary::Synthesize();
  library->MakeAheadOnWorker();
  library->MakeAheadOnWorker();  // a second start is a no-op
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    // The worker is still running here, so a clip may be waiting, in the making or finished when
    // it is asked for. The samples must be the same in each case.
    EXPECT_EQ(library->Sound(c.index)->samples, Library().Sound(c.index)->samples);
  }
  for (const MusicCase& c : kMusic) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(library->Music(c.index)->samples, Library().Music(c.index)->samples);
  }
}

TEST(SoundLibrary, ALibraryEndsWhileItsWorkerIsBusy) {
  auto library = SoundLibrary::Synthesize();
  library->MakeAheadOnWorker();
  const engine::AudioClipRef kept = library->MusicClip(2);
  // From here on the kept clip has to manage without the library that handed it out.
  library.reset();
  // The worker stopped after the clip in hand; a clip somebody kept can still be made.
  kept->Ready();
  EXPECT_EQ(kept->samples, Library().Music(2)->samples);
}

TEST(SoundLibrary, AClipAskedForByManyThreadsAtOnceIsMadeOnce) {
  std::atomic<int> makings{0};
  // The counter is atomic because the maker may run on whichever thread asks first. The 4410
  // samples at 44100 a second, mono, give the 0.1 seconds expected at the end.
  const engine::AudioClipRef clip = engine::MakeClipLater("Tick", 44100, 1, [&makings] {
    ++makings;
    return std::vector<int16_t>(4410, 7);
  });
  std::vector<size_t> seen(8, 0);
  {
    // A jthread joins when it is destroyed, so all askers have finished at the end of this block,
    // before the counter and the sizes are read.
    std::vector<std::jthread> askers;
    for (size_t i = 0; i < seen.size(); ++i) {
      askers.emplace_back([&clip, &seen, i] {
        clip->Ready();
        // Each thread writes only its own element and the vector keeps its size, so no lock is
        // needed.
        seen[i] = clip->samples.size();
      });
    }
  }
  EXPECT_EQ(makings.load(), 1);
  for (const size_t size : seen) {
    EXPECT_EQ(size, 4410u) << "every asker sees the whole clip";
  }
  EXPECT_DOUBLE_EQ(clip->Seconds(), 0.1);
}

// 16-bit PCM WAV, for listening to the clips outside the game.
void WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
  // Binary mode stops platforms that translate line ends from changing sample bytes.
  std::ofstream out(path, std::ios::binary);
  // WAV numbers are little-endian. Shifting writes the low byte first whatever the byte order of
  // the machine.
  const auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto u16 = [&out](uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes. The 36 is 4 for the WAVE tag, 24 for the
  // format chunk with its header and 8 for the header of the data chunk.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  // Bytes per second, 176400 for stereo at 44100. The next field is the bytes in one frame, 4 for
  // stereo.
  u32(rate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The cast keeps the two's complement bits, so -1 is written as FF FF.
  for (const int16_t s : clip.samples) u16(static_cast<uint16_t>(s));
}

TEST(SoundLibrary, WritesWavFiles) {
  const char* folder = std::getenv("SOLITAIRE_ARTIFACTS");
  // A variable that is set but empty counts as unset, so a normal test run writes no files.
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "set SOLITAIRE_ARTIFACTS to a folder to listen";
  const std::filesystem::path root(folder);
  std::filesystem::create_directories(root);
  for (const SoundCase& c : kSounds) WriteWav(root / (std::string(c.name) + ".wav"), *Library().Sound(c.index));
  for (const MusicCase& c : kMusic) WriteWav(root / (std::string(c.name) + ".wav"), *Library().Music(c.index));
  EXPECT_TRUE(std::filesystem::exists(root / "Background_I.wav"));
}

}  // namespace
