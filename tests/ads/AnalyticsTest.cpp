// Analytics: the social SDK set up once per run, the named events (dropped before the SDK is
// ready), the time scale while the SDK's screens cover the game, and the event file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/FBLockManager.h"
#include "ads/sdk/EventFile.h"
#include "ads/sdk/SocialSdk.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "scenes/AdsObjects.h"
#include "support/GameHarness.h"

namespace {

using ads::sdk::SocialSdk;
using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

// The file as it stands once the writer has caught up.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  SocialSdk::FlushEventFile();
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh process as far as the SDK goes, then the game booted over a store in `dir` (empty:
// memory only). The SDK's initialisation is under way, not yet complete.
struct AnalyticsGame {
  // The comma expression runs the SDK reset and then yields 0 for the reset member, which exists
  // only to make that happen before the game is built.
  explicit AnalyticsGame(const std::filesystem::path& dir = {})
      : reset((SocialSdk::ResetForTests(), 0)), game(HarnessOptions{.dataDir = dir, .seed = 3}) {}
  FBLockManager& Analytics() { return *FBLockManager::instance; }

  // Must stay declared before game. Members are initialised in this order, and booting the game
  // starts the SDK, so a later reset would wipe out that start.
  int reset;
  GameHarness game;
};

TEST(Analytics, EventBeforeInitialisationIsDroppedAndAfterItRecorded) {
  TempDir dir;
  AnalyticsGame run(dir.Path());
  const auto file = dir.Path() / SocialSdk::kEventFile;
  ASSERT_FALSE(SocialSdk::IsInitialized());
  run.Analytics().logEventVideoHeart();
  // The event is dropped, not held back: the list is still empty after initialisation completes,
  // as checked below.
  EXPECT_TRUE(SocialSdk::LoggedEvents().empty());
  EXPECT_FALSE(std::filesystem::exists(file));

  // One frame is enough for the initialisation to complete.
  run.game.Frames(1);
  ASSERT_TRUE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::Activations(), 1);
  EXPECT_TRUE(SocialSdk::LoggedEvents().empty()) << "nothing was queued";

  engine::LogCapture log;
  run.Analytics().logEventVideoFreeCoins();
  run.Analytics().logEventVideoHeart();
  run.Analytics().logEventVideoMove();
  run.Analytics().logEventVideox2Coins();
  run.Analytics().logEventGame(12);
  // The recorded names differ from the method names, and the level event carries its number after
  // a colon. The order is the order of the calls.
  const std::vector<std::string> expected = {"WatchVideoFreeCoins", "WatchVideoHeart", "WatchVideoMove",
                                             "WatchVideoX2Coin", "PlayLevel:12"};
  EXPECT_EQ(SocialSdk::LoggedEvents(), expected);
  EXPECT_TRUE(log.Contains("PlayLevel:12"));

  const auto lines = ReadLines(file);
  // The file holds one JSON object per line and nothing for the event dropped earlier, so its
  // lines match the list one to one.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto json = engine::ParseJson(lines[i]);
    ASSERT_TRUE(json && json->is_object()) << lines[i];
    EXPECT_EQ((*json)["event"], expected[i]);
    EXPECT_EQ((*json)["time"], "2026-03-01T10:00:00Z");
  }
}

TEST(Analytics, OpeningLevelSevenFromTheMenuLogsPlayLevel7) {
  AnalyticsGame run;
  run.game.Frames(2);
  engine::SettingsStore& store = run.game.Engine().settings();
  // OpenKlondikes lets the press through only if the stored level is at least 7 and there are
  // hearts left. Both are stored before the menu opens so that it can pick them up.
  store.SetInt("Level", 7);
  store.SetInt("numberHeart", 3);
  run.game.OpenScene("Menus");
  // The buttons are named after their level number, which is how the press finds level 7.
  ASSERT_TRUE(run.game.Press("7"));
  // Compares the whole list, so a second or a stray event also fails.
  EXPECT_EQ(SocialSdk::LoggedEvents(), std::vector<std::string>{"PlayLevel:7"});
}

TEST(Analytics, ShownAgainTheGameGivesBackOnlyItsOwnHold) {
  struct Case {
    bool paused;  // under the pause panel when the SDK hid the game
    int hides;    // the SDK may hide the game more than once before showing it
  };
  const Case cases[] = {{false, 1}, {true, 1}, {false, 2}, {true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.paused ? "paused, " : "running, ") << c.hides << " hides");
    AnalyticsGame run;
    run.game.Frames(1);
    engine::Time& time = run.game.Engine().time;
    if (c.paused) time.Hold(engine::TimeHold::PausePanel);
    for (int i = 0; i < c.hides; ++i) SocialSdk::TriggerVisibility(false);
    EXPECT_EQ(time.timeScale, 0.0f);
    run.game.Frames(2);
    SocialSdk::TriggerVisibility(true);
    EXPECT_EQ(time.timeScale, c.paused ? 0.0f : 1.0f);
    EXPECT_FALSE(time.IsHeld(engine::TimeHold::AppHidden));
  }
}

TEST(Analytics, ShowWithoutAHideLeavesTheOtherHolds) {
  AnalyticsGame run;
  run.game.Frames(1);
  run.game.Engine().time.Hold(engine::TimeHold::PausePanel);
  SocialSdk::TriggerVisibility(true);
  EXPECT_EQ(run.game.Engine().time.timeScale, 0.0f);
}

TEST(Analytics, FailedInitialisationLogsOneLineAndDropsLaterEvents) {
  TempDir dir;
  AnalyticsGame run(dir.Path());
  // Set before the first frame, because the initialisation completes or fails in that frame.
  run.game.Engine().settings().SetInt(SocialSdk::kInitFailsKey, 1);
  engine::LogCapture log;
  run.game.Frames(1);
  EXPECT_FALSE(SocialSdk::IsInitialized());
  int failures = 0;
  // The comparison adds 1 for a matching line and 0 otherwise, so failures counts the lines.
  for (const auto& line : log.Lines()) failures += line.text.find("failed to initialise") != std::string::npos;
  EXPECT_EQ(failures, 1);

  const int contained = engine::Log::ContainedCount();
  run.Analytics().logEventGame(3);
  run.Analytics().logEventVideoMove();
  // Extra frames in which a late initialisation or a delayed write of the dropped events would
  // show.
  run.game.Frames(2);
  EXPECT_TRUE(SocialSdk::LoggedEvents().empty());
  EXPECT_EQ(SocialSdk::Activations(), 0);
  EXPECT_EQ(engine::Log::ContainedCount(), contained);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / SocialSdk::kEventFile));
}

TEST(Analytics, SecondAnalyticsObjectDestroysItselfWithoutInitialisingAgain) {
  AnalyticsGame run;
  const engine::Ref<FBLockManager> first = FBLockManager::instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->gameObject().IsPersistent());
  EXPECT_EQ(SocialSdk::InitCalls(), 1);
  // Once while the first initialisation is under way, once after it.
  EXPECT_FALSE(scenes::BuildAnalyticsObject(run.game.Engine()).IsAlive());
  // Completes the first initialisation, so the next object meets an SDK that is ready instead of
  // one still starting.
  run.game.Frames(1);
  EXPECT_FALSE(scenes::BuildAnalyticsObject(run.game.Engine()).IsAlive());
  // Counts the calls, not just the outcome: neither extra object may have called the
  // initialisation before destroying itself.
  EXPECT_EQ(SocialSdk::InitCalls(), 1);
  EXPECT_EQ(SocialSdk::Activations(), 1);
  EXPECT_TRUE(FBLockManager::instance == first);
}

TEST(Analytics, EventFileThatCannotBeWrittenIsLoggedNotThrown) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / SocialSdk::kEventFile);  // a folder in the file's place
  AnalyticsGame run(dir.Path());
  run.game.Frames(1);
  engine::LogCapture log;
  const int contained = engine::Log::ContainedCount();
  run.Analytics().logEventVideoHeart();
  EXPECT_EQ(SocialSdk::LoggedEvents(), std::vector<std::string>{"WatchVideoHeart"});
  SocialSdk::FlushEventFile();
  EXPECT_TRUE(log.Contains("could not be written", engine::LogLevel::Warning));
  EXPECT_EQ(engine::Log::ContainedCount(), contained);
}

// [SECTION] The event file

// The file never grows past about a megabyte: a full file becomes the one older file (replacing
// the one before) and a new file starts.
TEST(Analytics, AFullEventFileBecomesTheOneOlderFileAndANewOneStarts) {
  TempDir dir;
  AnalyticsGame run(dir.Path());
  run.game.Frames(1);
  const auto file = dir.Path() / SocialSdk::kEventFile;
  const auto older = ads::sdk::EventFile::OlderFile(file);
  std::ofstream(older) << "the oldest\n";
  const std::string full(ads::sdk::EventFile::kMaxBytes - 10, 'x');
  std::ofstream(file) << full;
  run.Analytics().logEventVideoHeart();
  SocialSdk::FlushEventFile();
  EXPECT_EQ(std::filesystem::file_size(older), full.size()) << "the full file, in place of the oldest";
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("WatchVideoHeart"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("analytics")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

// Something else in the file's place (a FIFO with or without a reader) is never opened in a way
// that waits, never written, and costs a warning.
TEST(Analytics, AFifoInPlaceOfTheEventFileIsNeitherWaitedForNorWritten) {
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a reader on the FIFO" : "no reader");
    TempDir dir;
    const auto file = dir.Path() / SocialSdk::kEventFile;
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    const int readEnd = reader ? open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    AnalyticsGame run(dir.Path());
    run.game.Frames(1);
    engine::LogCapture log;
    run.Analytics().logEventVideoHeart();
    run.game.Frames(1);
    SocialSdk::FlushEventFile();
    EXPECT_TRUE(log.Contains("could not be written", engine::LogLevel::Warning));
    if (readEnd >= 0) {
      char byte = 0;
      EXPECT_LE(read(readEnd, &byte, 1), 0) << "nothing reached the FIFO";
      close(readEnd);
    }
  }
}

}  // namespace
